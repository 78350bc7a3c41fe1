# SPDX-License-Identifier: MIT
"""The Windows installer and the installed program, end to end under Wine.

One private Wine prefix and one Xvfb for the whole run. In order: the
installer runs silently and lays out a complete Windows program; the program
is started from its installed path and used by keyboard (a reading that comes
three seconds after the key press, the encoded date in the registry, a page
opened through the shell, a second copy refused, Exit through the closing
window); the program starts again after a normal exit and after a kill; the
uninstaller runs silently and leaves no file behind but the user's setting.

Wine hands addresses to the host's xdg-open, so a stand-in first on PATH
records them. A window manager (openbox) runs as on any desktop: without one,
Wine waits two seconds for every window it hides to be withdrawn, which no
Windows desktop does. Wine is not Windows either: it has no Verdana, so
nothing here measures text.
"""

import datetime
import os
import shutil
import subprocess
import sys
import tempfile
import time
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
from harness import (CLOSING, MAIN, MESSAGE_TITLE, READING, WINDOW_CAPTION, XServer,  # noqa: E402
                     decode_setting, encode_setting, mapped_windows, recorded_addresses, run,
                     write_browser_stand_in)

APP = "ZIVavaZozorizoz"
INSTALL_DIR = "VX Tessarion"
PROGRAM_FILES = os.path.join("drive_c", "Program Files", INSTALL_DIR)
START_MENU = os.path.join("drive_c", "ProgramData", "Microsoft", "Windows", "Start Menu", "Programs", INSTALL_DIR)
SETTINGS_KEY = rf"HKCU\Software\{APP}\{APP}\Settings"
UNINSTALL_KEY = r"HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\VX Tessarion"

# What a Windows program needs beside it to start on a machine without Qt.
EXPECTED_FILES = [
    f"{APP}.exe", "Qt6Core.dll", "Qt6Gui.dll", "Qt6Widgets.dll",
    os.path.join("platforms", "qwindows.dll"), os.path.join("styles", "qwindowsvistastyle.dll"),
    "libstdc++-6.dll", "libgcc_s_seh-1.dll", "libwinpthread-1.dll", "Uninstall.exe",
]

def reg_unescape(text):
    """A name or string value as a .reg file quotes it."""
    return text.replace('\\"', '"').replace("\\\\", "\\")


def parse_date(text):
    for form in ("%m/%d/%Y", "%Y-%m-%d", "%d/%m/%Y"):
        try:
            return datetime.datetime.strptime(text, form).date()
        except ValueError:
            pass
    return None


class Window:
    """A window of the program's, as harness.mapped_windows found it."""

    def __init__(self, win):
        self.id, self.title, self.w, self.h = win.id, win.title, win.w, win.h

    def kind(self):
        """The program's window of this size. Under Wine the frame may or may
        not be part of what X reports, so the width is matched loosely."""
        if self.title == MESSAGE_TITLE:
            return "message box"
        if self.title != WINDOW_CAPTION:
            return None
        for kind in (MAIN, READING, CLOSING):
            if abs(self.w - kind.width) <= 24:
                return kind.name
        return "unknown window"


class InstallerTest(unittest.TestCase):
    installer = ""
    screens = ""

    @classmethod
    def setUpClass(cls):
        if not os.path.isfile(cls.installer):
            raise RuntimeError(f"no installer at {cls.installer!r} (pass --installer)")
        cls.root = tempfile.mkdtemp(prefix="vx-wine-")
        cls.prefix = os.path.join(cls.root, "wine")
        cls.bin = os.path.join(cls.root, "bin")
        cls.opened_file = os.path.join(cls.root, "opened.txt")
        os.makedirs(cls.bin)
        write_browser_stand_in(cls.bin, cls.opened_file)
        cls.xserver = XServer()
        cls.env = {
            "PATH": cls.bin + os.pathsep + os.environ.get("PATH", "/usr/bin:/bin"),
            "DISPLAY": cls.xserver.display,
            "HOME": os.path.join(cls.root, "home"),
            "WINEPREFIX": cls.prefix,
            "WINEDEBUG": "-all",
            "WINEDLLOVERRIDES": "mscoree,mshtml=",
            "LANG": "C.UTF-8",
        }
        os.makedirs(cls.env["HOME"])
        cls.window_manager = subprocess.Popen(["openbox"], env=cls.env, stdout=subprocess.DEVNULL,
                                              stderr=subprocess.DEVNULL)
        cls.wine(["wineboot", "--init"], timeout=300)
        cls.wineserver_wait()

    @classmethod
    def tearDownClass(cls):
        subprocess.run(["wineserver", "-k"], env=cls.env, capture_output=True, timeout=60)
        cls.window_manager.terminate()
        cls.window_manager.wait(10)
        cls.xserver.stop()
        shutil.rmtree(cls.root, ignore_errors=True)

    # --- Wine ---------------------------------------------------------------

    @classmethod
    def wine(cls, args, timeout=120, check=True):
        result = subprocess.run(["wine", *args], env=cls.env, capture_output=True, timeout=timeout)
        if check and result.returncode != 0:
            raise RuntimeError(f"wine {' '.join(args)} failed ({result.returncode}): {result.stderr[-400:]!r}")
        return result

    @classmethod
    def wineserver_wait(cls):
        subprocess.run(["wineserver", "--wait"], env=cls.env, capture_output=True, timeout=300)

    def reg_query(self, key):
        """The string values under a registry key as {name: text}, or None
        when the key is absent. Read through `reg export`, whose file is
        UTF-16 whatever the console's code page."""
        path = os.path.join(self.root, "export.reg")
        if os.path.exists(path):
            os.remove(path)
        result = self.wine(["reg", "export", key, "Z:" + path.replace("/", "\\"), "/y"], check=False)
        if result.returncode != 0 or not os.path.exists(path):
            return None
        with open(path, encoding="utf-16") as f:
            lines = f.read().splitlines()
        values = {}
        own = "[" + key.replace("HKCU", "HKEY_CURRENT_USER").replace("HKLM", "HKEY_LOCAL_MACHINE") + "]"
        inside = False
        for line in lines:
            if line.startswith("["):
                inside = line.lower() == own.lower()
            elif inside and line.startswith('"') and '"="' in line and line.endswith('"'):
                name, _, value = line[1:-1].partition('"="')
                values[reg_unescape(name)] = reg_unescape(value)
        return values

    def installed(self, *parts):
        return os.path.join(self.prefix, PROGRAM_FILES, *parts)

    # --- the program's windows --------------------------------------------

    def windows(self):
        return [Window(w) for w in mapped_windows(["--name", "VX Tessarion"], self.env)]

    def describe(self):
        return "; ".join(f'{w.kind()} "{w.title}" {w.w}x{w.h}' for w in self.windows()) or "no window"

    def wait_for(self, kind, timeout=30):
        deadline = time.monotonic() + timeout
        while True:
            found = [w for w in self.windows() if w.kind() == kind]
            if found:
                return found[0]
            if time.monotonic() > deadline:
                self.screenshot(f"failed-{self._testMethodName}")
                self.fail(f"expected the {kind}; found: {self.describe()}")
            time.sleep(0.05)

    def wait_gone(self, kind, timeout=15):
        deadline = time.monotonic() + timeout
        while any(w.kind() == kind for w in self.windows()):
            if time.monotonic() > deadline:
                self.fail(f"the {kind} should have gone; found: {self.describe()}")
            time.sleep(0.05)

    def keys(self, win, *keys):
        """Activates the window, then presses the keys in turn."""
        run(["xdotool", "windowactivate", "--sync", str(win.id), "key", "--delay", "150", *keys], env=self.env)

    def screenshot(self, name):
        if not self.screens:
            return
        os.makedirs(self.screens, exist_ok=True)
        subprocess.run(["import", "-window", "root", os.path.join(self.screens, f"wine-{name}.png")],
                       env=self.env, capture_output=True, timeout=30)

    def start(self):
        exe = "C:\\Program Files\\" + INSTALL_DIR + "\\" + APP + ".exe"
        with open(os.path.join(self.root, "program.log"), "ab") as log:
            return subprocess.Popen(["wine", exe], env=self.env, stdout=log, stderr=subprocess.STDOUT)

    def opened(self):
        return recorded_addresses(self.opened_file)

    # --- the steps, in order ------------------------------------------------

    def test_1_silent_install_lays_out_a_windows_program(self):
        self.wine([self.installer, "/S"], timeout=300)
        self.wineserver_wait()
        missing = [f for f in EXPECTED_FILES if not os.path.isfile(self.installed(f))]
        self.assertEqual(missing, [], "files the installed program needs")
        with open(self.installed(f"{APP}.exe"), "rb") as f:
            program = f.read()
        for name, value in (("CompanyName", "Zenthar Board"), ("ProductName", "VX Tessarion"),
                            ("ProductVersion", "1.25")):
            entry = (name + "\0").encode("utf-16-le")
            self.assertIn(entry, program, f"version information {name}")
            self.assertIn(value.encode("utf-16-le"), program, f"version information {name} = {value}")
        self.assertFalse(os.path.exists(self.installed("usr")), "no Unix layout under Program Files")
        self.assertFalse(os.path.exists(self.installed("share")), "no Linux desktop files under Program Files")
        self.assertTrue(os.path.isfile(os.path.join(self.prefix, START_MENU, "VX Tessarion.lnk")),
                        "a Start-menu shortcut named VX Tessarion")
        entry = self.reg_query(UNINSTALL_KEY)
        self.assertIsNotNone(entry, "an entry in the list of installed programs")
        self.assertEqual(entry.get("DisplayName"), "VX Tessarion")
        self.assertIn("Uninstall.exe", entry.get("UninstallString", ""))

    def profile_files(self):
        """The files in the Wine user's profile, by path and size."""
        users = os.path.join(self.prefix, "drive_c", "users")
        return {os.path.relpath(os.path.join(d, f), users): os.path.getsize(os.path.join(d, f))
                for d, _, files in os.walk(users) for f in files}

    def test_2_a_session_from_the_installed_program(self):
        type(self).profile_before = self.profile_files()
        first = self.start()
        try:
            main_win = self.wait_for(MAIN.name, timeout=60)

            # The picture has the focus: Enter draws a reading, three seconds on.
            run(["xdotool", "windowactivate", "--sync", str(main_win.id)], env=self.env)
            time.sleep(0.5)  # drawn by now, for the picture of it
            self.screenshot("main")
            pressed = time.monotonic()
            run(["xdotool", "key", "Return"], env=self.env)
            reading = self.wait_for(READING.name, timeout=20)
            elapsed = time.monotonic() - pressed
            self.screenshot("reading")
            self.assertGreaterEqual(elapsed, 2.9, "the reading came before the three-second wait was over")
            self.assertLessEqual(elapsed, 3.8, "the reading came too long after the three-second wait")

            # The date of this start, encoded, in the current user's registry.
            values = self.reg_query(SETTINGS_KEY)
            self.assertIsNotNone(values, f"the settings key {SETTINGS_KEY}")
            stored = values.get(encode_setting("Duration"))
            self.assertIsNotNone(stored, f"the encoded Duration value; found {values!r}")
            self.assertEqual(parse_date(decode_setting(stored)), datetime.date.today(),
                             f"the stored date decodes to today: {decode_setting(stored)!r}")
            self.assertNotIn("Duration", values, "the key name is stored encoded")

            # A page through the shell: Donate opens in the browser.
            before = len(self.opened())
            self.keys(reading, "alt+d")
            deadline = time.monotonic() + 20
            while len(self.opened()) == before and time.monotonic() < deadline:
                time.sleep(0.1)
            self.assertEqual(len(self.opened()) - before, 1, "Donate should open one page in the browser")
            self.assertTrue(self.opened()[-1].startswith("http"), self.opened()[-1])

            # A second copy is refused with its message, and ends after OK.
            second = self.start()
            box = self.wait_for("message box", timeout=60)
            self.screenshot("already-running")
            self.keys(box, "Return")
            self.assertEqual(second.wait(30), 0, "the refused copy should end")
            self.assertIsNone(first.poll(), "the first copy keeps running")

            # Exit through the closing window.
            reading = self.wait_for(READING.name)
            self.keys(reading, "Escape")
            closing = self.wait_for(CLOSING.name)
            self.screenshot("closing")
            self.keys(closing, "alt+x")
            self.assertEqual(first.wait(30), 0, "Exit on the closing window ends the program")
        finally:
            if first.poll() is None:
                first.kill()

    def test_3_starts_again_after_a_normal_exit_and_after_a_kill(self):
        for how in ("normal exit", "kill"):
            with self.subTest(after=how):
                app = self.start()
                main_win = self.wait_for(MAIN.name, timeout=60)
                self.assertFalse(any(w.kind() == "message box" for w in self.windows()),
                                 f"no message after a {how}: {self.describe()}")
                if how == "normal exit":
                    self.keys(main_win, "alt+f", "x")
                    closing = self.wait_for(CLOSING.name)
                    self.keys(closing, "alt+x")
                    self.assertEqual(app.wait(30), 0)
                else:
                    subprocess.run(["wine", "taskkill", "/F", "/IM", APP + ".exe"], env=self.env,
                                   capture_output=True, timeout=60)
                    app.wait(30)
                    self.wait_gone(MAIN.name)
        # And once more: neither left the program locked out.
        app = self.start()
        main_win = self.wait_for(MAIN.name, timeout=60)
        self.keys(main_win, "alt+f", "x")
        self.keys(self.wait_for(CLOSING.name), "alt+x")
        self.assertEqual(app.wait(30), 0)
        # The program writes no files (its one setting is in the registry):
        # nothing of its own stays behind in the user's profile.
        self.wineserver_wait()
        after = self.profile_files()
        self.assertEqual({path: size for path, size in after.items() if self.profile_before.get(path) != size}, {},
                         "files the program wrote in the user's profile")

    def test_4_silent_uninstall_leaves_only_the_users_setting(self):
        self.wine(["C:\\Program Files\\" + INSTALL_DIR + "\\Uninstall.exe", "/S"], timeout=300)
        # The uninstaller copies itself away and goes on from there.
        deadline = time.monotonic() + 120
        while os.path.exists(self.installed()) and time.monotonic() < deadline:
            time.sleep(0.5)
        self.wineserver_wait()
        left = [os.path.join(d, f) for d, _, files in os.walk(self.installed()) for f in files]
        self.assertEqual(left, [], "files left in the install folder")
        self.assertFalse(os.path.exists(self.installed()), "the install folder is removed")
        self.assertFalse(os.path.exists(os.path.join(self.prefix, START_MENU)), "the Start-menu folder is removed")
        self.assertIsNone(self.reg_query(UNINSTALL_KEY), "the entry in the list of installed programs is removed")
        self.assertIsNotNone(self.reg_query(SETTINGS_KEY), "the user's setting stays")


def main():
    args = list(sys.argv)
    rest = [args[0]]
    i = 1
    while i < len(args):
        if args[i] in ("--installer", "--screens") and i + 1 < len(args):
            setattr(InstallerTest, args[i][2:], os.path.abspath(args[i + 1]))
            i += 2
        else:
            rest.append(args[i])
            i += 1
    program = unittest.main(argv=rest, exit=False, verbosity=2, failfast=True)
    return 0 if program.result.wasSuccessful() else 1


if __name__ == "__main__":
    sys.exit(main())
