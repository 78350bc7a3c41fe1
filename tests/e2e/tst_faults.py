#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""The real program against hostile disks and neighbours: whatever stands in
the place of its settings file, its lock or its run-time folder, the main
window comes within a second of the usual start-up, no error box is shown,
nothing outside the settings folder changes, and the next start works.

Run: python3 tst_faults.py --exe PATH [FaultTest[.test_name] ...]
Some cases run a step as the user `nobody` (through setpriv) or mount a small
tmpfs; they are skipped where the tests do not run as root.
"""

import datetime
import fcntl
import os
import pwd
import shutil
import stat
import subprocess
import sys
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from harness import MAIN, MESSAGE_BOX, E2ETestCase, encode_setting, main

APP = "ZIVavaZozorizoz"


def settings_file_text(date_text):
    """A settings file as the program writes it, holding `date_text`."""
    key = "".join(f"%{ord(c):02X}" if ord(c) <= 0xFF else f"%U{ord(c):04X}" for c in encode_setting("Duration"))
    return f"[Settings]\n{key}={encode_setting(date_text)}\n".encode("utf-8")


def snapshot(folder):
    """What lies below `folder`: each entry's kind, and a regular file's bytes."""
    found = {}
    for path in [folder] + [os.path.join(d, n) for d, dirs, files in os.walk(folder) for n in dirs + files]:
        try:
            st = os.lstat(path)
        except FileNotFoundError:
            continue
        if stat.S_ISREG(st.st_mode):
            with open(path, "rb") as f:
                found[path] = ("file", f.read(), stat.S_IMODE(st.st_mode))
        elif stat.S_ISLNK(st.st_mode):
            found[path] = ("link", os.readlink(path))
        else:
            found[path] = (stat.S_IFMT(st.st_mode), st.st_rdev, stat.S_IMODE(st.st_mode))
    return found


def nobody():
    try:
        return pwd.getpwnam("nobody")
    except KeyError:
        return None


class FaultTest(E2ETestCase):
    """Each test puts one fault in the program's way, then starts it twice."""

    baseline = None  # seconds from start to the main window, fault-free

    def setUp(self):
        super().setUp()
        self.folder = os.path.join(self.config_home, APP)
        self.conf = os.path.join(self.folder, APP + ".conf")
        # Where links point, and anything else outside the settings folder.
        self.elsewhere = os.path.join(self.root, "elsewhere")
        os.makedirs(self.elsewhere)
        self.mounted = None
        if FaultTest.baseline is None:
            FaultTest.baseline = self.time_to_main()
            self.kill_all()
            shutil.rmtree(self.config_home)
            os.makedirs(self.config_home)

    def tearDown(self):
        self.kill_all()
        if self.mounted:
            subprocess.run(["umount", "-l", self.mounted], capture_output=True)
        super().tearDown()

    def time_to_main(self, **kwargs):
        started = time.monotonic()
        app = self.start(**kwargs)
        app.wait_for(MAIN, timeout=30)
        return time.monotonic() - started

    def as_nobody(self):
        """The prefix that runs the program as `nobody`, whose files these are."""
        user = nobody()
        if os.geteuid() != 0 or user is None or shutil.which("setpriv") is None:
            self.skipTest("needs root, the user nobody and setpriv")
        for path in (self.root, self.home, self.config_home, self.bin, self.runtime, self.elsewhere):
            os.chown(path, user.pw_uid, user.pw_gid)
        os.chmod(self.root, 0o755)
        return ["setpriv", f"--reuid={user.pw_uid}", f"--regid={user.pw_gid}", "--clear-groups", "--"]

    def check_starts(self, prefix=None, env=None, unset=(), outside=None):
        """Two starts: each shows the main window alone, in time, and leaves
        what lies outside the settings folder (`outside`) as it was."""
        outside = outside or [self.elsewhere]
        before = {path: snapshot(path) for path in outside}
        for attempt in ("first", "next"):
            started = time.monotonic()
            app = self.start(prefix=prefix, env=env, unset=unset)
            app.wait_for(MAIN, timeout=30)
            took = time.monotonic() - started
            self.assertLess(took, FaultTest.baseline + 1.0,
                            f"{attempt} start: the main window came after {took:.1f} s "
                            f"(usually {FaultTest.baseline:.1f} s)")
            # No message box follows, either.
            time.sleep(0.5)
            self.assertEqual(app.kinds(), [MAIN], f"{attempt} start: only the main window should be visible")
            app.kill()
        for path in outside:
            self.assertEqual(snapshot(path), before[path], f"{path} should be left as it was")

    def stored(self):
        with open(self.conf, "rb") as f:
            return f.read()

    # --- what stands in the settings file's place ---------------------------

    def test_link_to_a_regular_file_is_followed(self):
        target = os.path.join(self.elsewhere, "dotfiles.conf")
        with open(target, "wb"):
            pass
        os.makedirs(self.folder)
        os.symlink(target, self.conf)
        app = self.start()
        app.wait_for(MAIN)
        app.kill()
        self.assertTrue(os.path.islink(self.conf), "the link should stay a link")
        with open(target, "rb") as f:
            self.assertIn(b"[Settings]", f.read(), "the date should be kept in the link's target")

    def test_links_and_folders_of_other_users_are_not_followed(self):
        """Another user who owns, or can write, the settings folder or the
        configuration folder plants a link to a file of ours: it is never
        followed, and the file stays as it was."""
        user = nobody()
        cases = ["configuration folder writable by all", "settings folder writable by all",
                 "link into a folder writable by all"]
        if os.geteuid() == 0 and user is not None:
            cases += ["configuration folder of another user", "link of another user"]
        for case in cases:
            with self.subTest(case):
                self.kill_all()
                shutil.rmtree(self.folder, ignore_errors=True)
                os.chmod(self.config_home, 0o755)
                os.chown(self.config_home, os.geteuid(), os.getegid())
                os.chmod(self.elsewhere, 0o755)
                thesis = os.path.join(self.elsewhere, "thesis.txt")
                with open(thesis, "wb") as f:
                    f.write(b"Chapter 1\n" * 100)
                os.makedirs(self.folder)
                os.symlink(thesis, self.conf)
                if case == "configuration folder writable by all":
                    os.chmod(self.config_home, 0o777)
                elif case == "settings folder writable by all":
                    os.chmod(self.folder, 0o777)
                elif case == "link into a folder writable by all":
                    os.chmod(self.elsewhere, 0o777)
                elif case == "configuration folder of another user":
                    for path in (self.config_home, self.folder):
                        os.chown(path, user.pw_uid, user.pw_gid)
                    os.lchown(self.conf, user.pw_uid, user.pw_gid)
                else:
                    os.lchown(self.conf, user.pw_uid, user.pw_gid)
                try:
                    self.check_starts()
                finally:
                    os.chmod(self.config_home, 0o755)
                    os.chmod(self.elsewhere, 0o755)
                self.assertTrue(os.path.islink(self.conf))
                with open(thesis, "rb") as f:
                    self.assertEqual(f.read(), b"Chapter 1\n" * 100, "the linked file should not be rewritten")

    def test_link_to_a_device_is_left_alone(self):
        if os.geteuid() != 0:
            self.skipTest("making a device node needs root")
        device = os.path.join(self.elsewhere, "null")
        try:
            os.mknod(device, 0o666 | stat.S_IFCHR, os.makedev(1, 3))
        except PermissionError:
            self.skipTest("device nodes cannot be made here")
        os.makedirs(self.folder)
        os.symlink(device, self.conf)
        self.check_starts()
        self.assertTrue(stat.S_ISCHR(os.stat(device).st_mode), "the device should still be a device")

    def test_link_to_a_fifo_a_folder_or_nothing(self):
        for kind in ("fifo", "folder", "dangling"):
            with self.subTest(kind):
                shutil.rmtree(self.folder, ignore_errors=True)
                target = os.path.join(self.elsewhere, kind)
                if kind == "fifo":
                    os.mkfifo(target)
                elif kind == "folder":
                    os.mkdir(target)
                os.makedirs(self.folder)
                os.symlink(target, self.conf)
                self.check_starts()
                self.assertEqual(os.path.lexists(target), kind != "dangling",
                                 "a dangling link's target should not be created")

    def test_fifo_in_place_of_the_file(self):
        os.makedirs(self.folder)
        os.mkfifo(self.conf)
        self.check_starts()
        self.assertTrue(stat.S_ISFIFO(os.stat(self.conf).st_mode))

    def test_folder_in_place_of_the_file(self):
        os.makedirs(self.conf)
        self.check_starts()
        self.assertTrue(os.path.isdir(self.conf))

    def test_corrupt_binary_and_huge_files_are_replaced(self):
        noise = bytes((i * 7919 + 13) % 256 for i in range(4096))
        for kind, content in (("corrupt", b"[Settings]\nno equals sign\n[Broken\n"), ("binary", noise),
                              ("100 MB", None)):
            with self.subTest(kind):
                shutil.rmtree(self.folder, ignore_errors=True)
                os.makedirs(self.folder)
                with open(self.conf, "wb") as f:
                    if content is None:
                        f.truncate(100 * 1024 * 1024)
                    else:
                        f.write(content)
                self.check_starts()
                self.assertLess(len(self.stored()), 1024, "a sound settings file should take its place")
                self.assertIn(b"[Settings]", self.stored())

    def test_read_only_folder(self):
        prefix = self.as_nobody() if os.geteuid() == 0 else None
        os.makedirs(self.folder)
        with open(self.conf, "wb") as f:
            f.write(settings_file_text("1 Jan 2000"))
        if prefix:
            user = nobody()
            for path in (self.config_home, self.folder, self.conf):
                os.chown(path, user.pw_uid, user.pw_gid)
        os.chmod(self.folder, 0o555)
        before = self.stored()
        try:
            # The old date makes the reminder due, but no answer could be
            # kept: a question would come at every start, so none comes.
            self.check_starts(prefix=prefix)
            self.assertEqual(self.stored(), before)
        finally:
            os.chmod(self.folder, 0o755)

    def test_settings_file_of_another_user_in_our_folder(self):
        """A file of root's (left by a run under sudo) in the settings folder
        of the user: replaced by the next write, so the question comes once
        (a readable old date) or not at all (an unreadable file)."""
        for mode in (0o644, 0o600):
            with self.subTest(f"mode {mode:o}"):
                self.kill_all()
                shutil.rmtree(self.folder, ignore_errors=True)
                prefix = self.as_nobody()
                user = nobody()
                os.makedirs(self.folder)
                os.chown(self.folder, user.pw_uid, user.pw_gid)
                with open(self.conf, "wb") as f:
                    f.write(settings_file_text("1 Jan 2000"))
                os.chmod(self.conf, mode)
                if mode == 0o644:
                    first = self.start(prefix=prefix)
                    box = first.wait_for(MESSAGE_BOX)
                    first.keys(box, "Escape")
                    first.wait_for(MAIN)
                    first.kill()
                self.check_starts(prefix=prefix)
                st = os.stat(self.conf)
                self.assertEqual(st.st_uid, user.pw_uid, "the settings file should now be the user's own")
                self.assertNotIn(b"2000", self.stored())

    def test_full_disk(self):
        if os.geteuid() != 0 or shutil.which("mount") is None:
            self.skipTest("mounting a tmpfs needs root")
        result = subprocess.run(["mount", "-t", "tmpfs", "-o", "size=64k", "tmpfs", self.config_home],
                                capture_output=True, text=True)
        if result.returncode != 0:
            self.skipTest("no tmpfs can be mounted here: " + result.stderr.strip())
        self.mounted = self.config_home
        os.makedirs(self.folder)
        try:
            with open(os.path.join(self.config_home, "filler"), "wb") as f:
                while True:
                    f.write(b"\0" * 4096)
                    f.flush()
        except OSError:
            pass
        self.check_starts()
        self.assertEqual(os.listdir(self.folder), [], "a failed write should leave nothing behind")

    # --- the store's lock and left-overs ------------------------------------

    def test_lock_left_behind(self):
        for kind in ("empty file", "folder"):
            with self.subTest(kind):
                shutil.rmtree(self.folder, ignore_errors=True)
                os.makedirs(self.folder)
                lock = self.conf + ".lock"
                if kind == "folder":
                    os.mkdir(lock)
                else:
                    open(lock, "wb").close()
                self.check_starts()
                # The store takes no lock of its own: the date is kept either
                # way. An empty lock is stale and cleared; a folder stays.
                self.assertTrue(os.path.exists(self.conf))
                self.assertEqual(os.path.exists(lock), kind == "folder")

    def test_leftovers_of_an_interrupted_write_are_cleaned(self):
        os.makedirs(self.folder)
        # The store's own temporary name, of a writer that is gone.
        leftover = os.path.join(self.folder, ".vxtessarion-store-2147483647-0123456789abcdef")
        with open(leftover, "wb") as f:
            f.write(b"[Settings]\n")
        self.check_starts()
        self.assertEqual(sorted(os.listdir(self.folder)), [APP + ".conf"])

    def test_files_the_user_named_are_kept(self):
        """Beside the settings file, and beside a link's target in a dotfiles
        folder, every file the user named stays, whatever its name."""
        os.makedirs(self.folder)
        mine = {}
        for suffix in (".backup", ".broken", ".Before", ".aBcxYz", ".lock.orig"):
            path = self.conf + suffix
            with open(path, "wb") as f:
                f.write(b"mine " + suffix.encode())
            mine[path] = b"mine " + suffix.encode()
        dotfiles = os.path.join(self.elsewhere, "dotfiles")
        os.makedirs(dotfiles)
        target = os.path.join(dotfiles, "tessarion.ini")
        open(target, "wb").close()
        for suffix in (".backup", ".merged", ".lock"):
            with open(target + suffix, "wb") as f:
                f.write(b"mine")
            mine[target + suffix] = b"mine"
        os.symlink(target, self.conf)
        for _ in range(2):
            app = self.start()
            app.wait_for(MAIN)
            time.sleep(0.3)
            app.kill()
        for path, content in mine.items():
            self.assertTrue(os.path.exists(path), f"{path} should not be deleted")
            with open(path, "rb") as f:
                self.assertEqual(f.read(), content)
        with open(target, "rb") as f:
            self.assertIn(b"[Settings]", f.read(), "the date should be kept in the link's target")
        self.assertEqual(sorted(os.listdir(dotfiles)),
                         sorted(["tessarion.ini", "tessarion.ini.backup", "tessarion.ini.merged", "tessarion.ini.lock"]))

    def test_stale_lock_of_another_host_name(self):
        """A lock left by a kill of an earlier version, after a change of the
        host name: the date is stored on the next start all the same."""
        machine = b""
        try:
            with open("/etc/machine-id", "rb") as f:
                machine = f.read().strip()
        except OSError:
            pass
        for kind in ("another host", "this machine, renamed"):
            with self.subTest(kind):
                self.kill_all()
                shutil.rmtree(self.folder, ignore_errors=True)
                os.makedirs(self.folder)
                lock = self.conf + ".lock"
                content = b"2147483647\n" + APP.encode() + b"\nold-host-name\n"
                if kind != "another host":
                    if not machine:
                        continue
                    content += machine + b"\n"
                with open(lock, "wb") as f:
                    f.write(content)
                self.check_starts()
                self.assertTrue(os.path.exists(self.conf), "the date should be stored")
                self.assertIn(b"[Settings]", self.stored())
                self.assertFalse(os.path.exists(lock), "the stale lock should be cleared")

    # --- the instance lock ----------------------------------------------------

    def test_another_user_cannot_stop_the_program(self):
        user = nobody()
        if os.geteuid() != 0 or user is None or shutil.which("setpriv") is None:
            self.skipTest("needs root, the user nobody and setpriv")
        # A folder every user can write, as /tmp, in which another user holds
        # the lock file the program would use there.
        # (Qt itself may make a run-time folder of its own in it.)
        shared = os.path.join(self.root, "shared")
        os.mkdir(shared)
        os.chmod(shared, 0o1777)
        os.chown(shared, user.pw_uid, user.pw_gid)  # like /tmp, not the program's user's
        # The other user has also taken the run-time folder Qt would make there.
        taken = os.path.join(shared, "runtime-" + pwd.getpwuid(os.geteuid()).pw_name)
        os.mkdir(taken, 0o700)
        os.chown(taken, user.pw_uid, user.pw_gid)
        os.chmod(self.root, 0o755)
        os.chmod(self.elsewhere, 0o755)
        holder = subprocess.Popen(
            ["setpriv", f"--reuid={user.pw_uid}", f"--regid={user.pw_gid}", "--clear-groups", "--",
             "flock", os.path.join(shared, APP + ".lock"), "sleep", "60"])
        try:
            deadline = time.monotonic() + 10
            while not os.path.exists(os.path.join(shared, APP + ".lock")) and time.monotonic() < deadline:
                time.sleep(0.05)
            # Shared as a run-time folder, and as the temporary folder that a
            # start without a usable run-time folder might fall back to.
            self.check_starts(env={"XDG_RUNTIME_DIR": shared, "TMPDIR": shared})
            self.check_starts(env={"TMPDIR": shared}, unset=("XDG_RUNTIME_DIR",))
        finally:
            holder.kill()
            holder.wait()

    def test_without_runtime_folder_a_second_copy_is_still_refused(self):
        first = self.start(unset=("XDG_RUNTIME_DIR",))
        first.wait_for(MAIN)
        second = self.start(unset=("XDG_RUNTIME_DIR",))
        box = second.wait_for(MESSAGE_BOX)
        second.keys(box, "Return")
        self.assertEqual(second.wait_exit(), 0)
        self.assertTrue(first.running())
        lock = os.path.join(self.home, ".cache", APP)
        self.assertEqual(stat.S_IMODE(os.stat(lock).st_mode), 0o700)

    def refused(self, app):
        """The second copy's answer: one message box, then a clean exit."""
        box = app.wait_for(MESSAGE_BOX)
        app.keys(box, "Return")
        self.assertEqual(app.wait_exit(), 0)

    def test_one_copy_with_and_without_a_runtime_folder(self):
        first = self.start()
        first.wait_for(MAIN)
        second = self.start(unset=("XDG_RUNTIME_DIR",))
        self.refused(second)
        self.assertTrue(first.running())
        first.kill()
        first = self.start(unset=("XDG_RUNTIME_DIR",))
        first.wait_for(MAIN)
        self.refused(self.start())
        self.assertTrue(first.running())

    def test_one_copy_whatever_happens_to_the_lock(self):
        # Without a run-time folder, where an earlier version kept its lock
        # in the cache folder too.
        unset = ("XDG_RUNTIME_DIR",)
        cache = os.path.join(self.home, ".cache")
        own = os.path.join(cache, APP)
        for case in ("cache folder a link", "lock file removed", "lock folder renamed",
                     "lock folder swapped for a link", "another cache folder"):
            with self.subTest(case):
                self.kill_all()
                for path in (cache, own + ".old"):
                    if os.path.islink(path):
                        os.unlink(path)
                    else:
                        shutil.rmtree(path, ignore_errors=True)
                shutil.rmtree(os.path.join(self.elsewhere, "cache"), ignore_errors=True)
                if case == "cache folder a link":
                    os.makedirs(os.path.join(self.elsewhere, "cache"), mode=0o700)
                    os.symlink(os.path.join(self.elsewhere, "cache"), cache)
                first = self.start(unset=unset)
                first.wait_for(MAIN)
                env = None
                if case == "lock file removed":
                    for name in os.listdir(own):
                        os.unlink(os.path.join(own, name))
                elif case == "lock folder renamed":
                    os.rename(own, own + ".old")
                elif case == "lock folder swapped for a link":
                    os.rename(own, own + ".old")
                    other = os.path.join(self.elsewhere, "cache")
                    os.makedirs(other, mode=0o700)
                    os.symlink(other, own)
                elif case == "another cache folder":
                    env = {"XDG_CACHE_HOME": os.path.join(self.root, "other-cache")}
                self.refused(self.start(env=env, unset=unset))
                self.assertTrue(first.running(), "the first copy should still run")

    def test_hard_links_in_the_locks_place(self):
        """The lock file a hard link to a file of another user's: one held
        by that user (the start is not blocked), and one this user cannot
        read (the lock does not fail open)."""
        user = nobody()
        if os.geteuid() != 0 or user is None or shutil.which("setpriv") is None:
            self.skipTest("needs root, the user nobody and setpriv")
        os.chmod(self.root, 0o755)
        os.chmod(self.elsewhere, 0o755)
        uid = os.geteuid()
        places = [os.path.join(self.runtime, APP + ".lock"),
                  os.path.join(self.home, ".cache", APP, f"{APP}-{uid}.lock")]
        held = os.path.join(self.elsewhere, "held.lock")
        with open(held, "wb") as f:
            f.write(b"nobody's")
        os.chown(held, user.pw_uid, user.pw_gid)
        os.chmod(held, 0o600)
        os.makedirs(os.path.dirname(places[1]), mode=0o700)
        for place in places:
            os.link(held, place)
        holder = subprocess.Popen(
            ["setpriv", f"--reuid={user.pw_uid}", f"--regid={user.pw_gid}", "--clear-groups", "--",
             "flock", held, "sleep", "60"])
        try:
            time.sleep(0.5)
            first = self.start()
            first.wait_for(MAIN)
            self.refused(self.start())
            self.assertTrue(first.running())
        finally:
            holder.kill()
            holder.wait()
        with open(held, "rb") as f:
            self.assertEqual(f.read(), b"nobody's")
        self.kill_all()

        # As nobody, the lock file a hard link to a file only root can read.
        prefix = self.as_nobody()
        secret = os.path.join(self.elsewhere, "secret")
        with open(secret, "wb") as f:
            f.write(b"root's")
        os.chown(secret, 0, 0)
        os.chmod(secret, 0o600)
        places = [os.path.join(self.runtime, APP + ".lock"),
                  os.path.join(self.home, ".cache", APP, f"{APP}-{user.pw_uid}.lock")]
        for place in places:
            if os.path.lexists(place):
                os.unlink(place)
            os.makedirs(os.path.dirname(place), exist_ok=True)
            os.chown(os.path.dirname(place), user.pw_uid, user.pw_gid)
            os.link(secret, place)
        for path in (os.path.join(self.home, ".cache"),):
            os.chown(path, user.pw_uid, user.pw_gid)
        first = self.start(prefix=prefix)
        first.wait_for(MAIN)
        self.refused(self.start(prefix=prefix))
        self.assertTrue(first.running())
        with open(secret, "rb") as f:
            self.assertEqual(f.read(), b"root's")

    # --- where the settings go -------------------------------------------------

    def test_relative_config_home_is_ignored(self):
        workdir = self.home  # the program starts in HOME
        self.check_starts(env={"XDG_CONFIG_HOME": "relative"})
        self.assertFalse(os.path.exists(os.path.join(workdir, "relative")),
                         "nothing should be put below the current folder")
        self.assertTrue(os.path.isfile(os.path.join(self.home, ".config", APP, APP + ".conf")))

    def test_home_unset(self):
        prefix = self.as_nobody()
        # nobody's home in the password database does not exist: no store at all.
        self.check_starts(prefix=prefix, unset=("HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME"),
                          outside=[self.elsewhere, self.home])

    def test_home_whose_bytes_are_not_utf8(self):
        """HOME as its bytes: the settings and the lock go below it, nothing
        is made beside it, and a second copy is refused."""
        parent = os.path.join(self.root, "homes")
        os.makedirs(parent)
        home = os.path.join(os.fsencode(parent), b"caf\xe9")
        os.mkdir(home, 0o755)
        env = {"HOME": os.fsdecode(home)}
        unset = ("XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR")
        first = self.start(env=env, unset=unset)
        first.wait_for(MAIN)
        self.refused(self.start(env=env, unset=unset))
        self.assertTrue(first.running())
        self.assertEqual(os.listdir(os.fsencode(parent)), [b"caf\xe9"], "nothing should be made beside HOME")
        self.assertTrue(os.path.isdir(os.path.join(home, b".cache", APP.encode())), "the lock should be below HOME")
        conf = os.path.join(home, b".config", APP.encode(), APP.encode() + b".conf")
        with open(conf, "rb") as f:
            self.assertIn(b"[Settings]", f.read())

    # --- the update reminder ----------------------------------------------------

    def test_reminder_comes_in_locales_outside_the_code_page(self):
        today = datetime.date.today()
        later = today + datetime.timedelta(days=15)
        for lang in ("ar_EG.UTF-8", "fa_IR.UTF-8", "my_MM.UTF-8", "bn_BD.UTF-8", "ne_NP.UTF-8"):
            with self.subTest(lang):
                shutil.rmtree(self.folder, ignore_errors=True)
                env = {"LANG": lang, "LC_ALL": lang}
                first = self.start(fake_time=f"{today} 12:00:00", env=env)
                first.wait_for(MAIN)
                first.kill()
                second = self.start(fake_time=f"{later} 12:00:00", env=env)
                box = second.wait_for(MESSAGE_BOX)
                second.keys(box, "Escape")
                second.wait_for(MAIN)
                second.kill()
                # The day of the answer is kept, so the next start is quiet.
                third = self.start(fake_time=f"{later} 13:00:00", env=env)
                third.wait_for(MAIN)
                time.sleep(0.5)
                self.assertEqual(third.kinds(), [MAIN])
                third.kill()


if __name__ == "__main__":
    sys.exit(main())
