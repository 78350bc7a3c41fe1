#!/usr/bin/env python3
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

from harness import MAIN, MESSAGE_BOX, E2ETestCase, main

APP = "ZIVavaZozorizoz"


def encode(text):
    """The settings store's encoding: each Windows-1252 code plus 85."""
    out = []
    for ch in text:
        code = ch.encode("cp1252")[0] + 85
        if code <= 255:
            try:
                out.append(bytes([code]).decode("cp1252"))
            except UnicodeDecodeError:
                out.append(chr(code))  # the five codes Windows-1252 leaves undefined
    return "".join(out)


def settings_file_text(date_text):
    """A settings file as the program writes it, holding `date_text`."""
    key = "".join(f"%{ord(c):02X}" if ord(c) <= 0xFF else f"%U{ord(c):04X}" for c in encode("Duration"))
    return f"[Settings]\n{key}={encode(date_text)}\n".encode("utf-8")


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
            # The old date makes the reminder due: the question comes once per start.
            for attempt in ("first", "next"):
                app = self.start(prefix=prefix)
                box = app.wait_for(MESSAGE_BOX)
                app.keys(box, "Escape")
                app.wait_for(MAIN)
                time.sleep(0.5)
                self.assertEqual(app.kinds(), [MAIN], f"{attempt} start: the question should come only once")
                app.kill()
            self.assertEqual(self.stored(), before)
        finally:
            os.chmod(self.folder, 0o755)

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
                # An empty lock is stale: it is cleared and the date is kept.
                self.assertEqual(os.path.exists(self.conf), kind == "empty file")

    def test_leftovers_of_an_interrupted_write_are_cleaned(self):
        os.makedirs(self.folder)
        leftover = self.conf + ".aBcxYz"
        with open(leftover, "wb") as f:
            f.write(b"[Settings]\n")
        self.check_starts()
        self.assertEqual(sorted(os.listdir(self.folder)), [APP + ".conf"])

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
