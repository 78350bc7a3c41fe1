# SPDX-License-Identifier: MIT
"""Drives the real program in a private X server, as a person would.

Each test class gets one Xvfb of its own; each test starts the program with a
fresh home, config and runtime folder, no BROWSER, a stand-in `xdg-open`
first on PATH that records every address it is given, and a session bus
address that leads nowhere. Windows are found and
measured with xdotool and xwininfo, clicked and typed at with xdotool, and
looked at through screenshots taken with ImageMagick's `import`.
"""

import ctypes
import ctypes.util
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import unittest

SCREEN_W, SCREEN_H = 1280, 1024

WINDOW_CAPTION = "VX Tessarion v1.25"
MESSAGE_TITLE = "VX Tessarion"

TOOLS = ("Xvfb", "xdotool", "xwininfo", "import", "convert", "faketime")


class Config:
    """What the suite was told: the program, the sites, where pictures go."""

    exe = os.environ.get("VX_E2E_EXE", "")
    web_base = os.environ.get("VX_WEB_BASE_URL", "http://www.zentharboard.example")
    help_base = os.environ.get("VX_HELP_BASE_URL", "http://help.zentharboard.example")
    screens = os.environ.get("VX_E2E_SCREENS", "")


def twips(value):
    """Twips to pixels, rounded as the program rounds them."""
    return (value + 7) // 15


class WindowKind:
    """One of the program's windows, known by its client-area size."""

    def __init__(self, name, width_twips, height_twips, menu=False):
        self.name = name
        self.width = twips(width_twips)
        self.height = twips(height_twips)
        self.menu = menu

    def matches(self, win):
        if win.title != WINDOW_CAPTION or win.w != self.width:
            return False
        if self.menu:
            # The menu bar sits above the client area, inside the window.
            return 10 <= win.h - self.height <= 40
        return win.h == self.height

    def __repr__(self):
        return self.name


MAIN = WindowKind("main window", 6570, 4740, menu=True)
READING = WindowKind("reading window", 8640, 5655, menu=True)
ABOUT = WindowKind("About box", 6015, 4095)
CLOSING = WindowKind("closing window", 11115, 4725)
KINDS = (MAIN, READING, ABOUT, CLOSING)


class MessageBoxKind:
    name = "message box"

    def matches(self, win):
        return win.title == MESSAGE_TITLE

    def __repr__(self):
        return self.name


MESSAGE_BOX = MessageBoxKind()


class Win:
    """A mapped top-level window: id, title and outer geometry on the screen."""

    def __init__(self, wid, title, x, y, w, h):
        self.id, self.title, self.x, self.y, self.w, self.h = wid, title, x, y, w, h

    def kind(self):
        for kind in KINDS + (MESSAGE_BOX,):
            if kind.matches(self):
                return kind
        return None

    def menu_height(self):
        kind = self.kind()
        return self.h - kind.height if kind in (MAIN, READING) else 0

    def client_point(self, left, top):
        """Screen point of a client-area position given in twips."""
        return self.x + twips(left), self.y + self.menu_height() + twips(top)

    def centred(self):
        return abs(self.x - (SCREEN_W - self.w) // 2) <= 1 and abs(self.y - (SCREEN_H - self.h) // 2) <= 1

    def describe(self):
        kind = self.kind()
        what = kind.name if kind else "unknown window"
        return f'{what} "{self.title}" {self.w}x{self.h} at {self.x},{self.y}'


def mapped_windows(search, env):
    """The mapped top-level windows that `xdotool search --all --onlyvisible`
    finds with the `search` arguments and that carry a title; menus and
    tooltips, which are override-redirect pop-ups, are left out."""
    out = run(["xdotool", "search", "--all", "--onlyvisible", *search], env=env, check=False)
    wins = []
    for line in out.split():
        info = run(["xwininfo", "-id", line], env=env, check=False)
        fields = {}
        title = None
        for row in info.splitlines():
            row = row.strip()
            if row.startswith("xwininfo: Window id:"):
                start, end = row.find('"'), row.rfind('"')
                title = row[start + 1:end] if end > start else ""
            elif ":" in row:
                key, _, value = row.partition(":")
                fields[key.strip()] = value.strip()
        if fields.get("Map State") != "IsViewable" or fields.get("Override Redirect State") == "yes" \
                or title is None:
            continue
        wins.append(Win(int(line), title, int(fields["Absolute upper-left X"]),
                        int(fields["Absolute upper-left Y"]), int(fields["Width"]), int(fields["Height"])))
    return wins


def write_browser_stand_in(folder, record):
    """Puts an `xdg-open` into `folder` that stands in for the desktop's
    browser: it appends each address it is given to the file `record`."""
    opener = os.path.join(folder, "xdg-open")
    with open(opener, "w") as f:
        f.write("#!/bin/sh\n"
                "# Stands in for the desktop's browser: records the address it was given.\n"
                f"printf '%s\\n' \"$1\" >> '{record}'\n")
    os.chmod(opener, 0o755)


def recorded_addresses(record):
    """The addresses the browser stand-in has recorded in `record`, in order."""
    try:
        with open(record, encoding="utf-8") as f:
            return f.read().splitlines()
    except FileNotFoundError:
        return []


# The Windows-1252 code page as the program's settings encoding uses it: the
# five bytes the code page leaves undefined stand for the same control codes.
_UNDEFINED = {0x81, 0x8D, 0x8F, 0x90, 0x9D}


def cp1252_byte(ch):
    code = ord(ch)
    if code in _UNDEFINED:
        return code
    encoded = ch.encode("cp1252", errors="replace")
    return encoded[0] if encoded != b"?" or ch == "?" else ord("?")


def cp1252_char(byte):
    return chr(byte) if byte in _UNDEFINED else bytes([byte]).decode("cp1252")


def decode_setting(text):
    """Undoes the settings store's encoding: each Windows-1252 code less 85."""
    out = []
    for ch in text:
        code = cp1252_byte(ch) - 85
        if 0 <= code <= 255:
            out.append(cp1252_char(code))
    return "".join(out)


def encode_setting(text):
    """The settings store's encoding: each Windows-1252 code plus 85."""
    out = []
    for ch in text:
        code = cp1252_byte(ch) + 85
        if 0 <= code <= 255:
            out.append(cp1252_char(code))
    return "".join(out)


def describe_all(wins):
    return "; ".join(w.describe() for w in wins) if wins else "no window"


def run(args, env=None, timeout=20, check=True):
    result = subprocess.run(args, env=env, timeout=timeout, capture_output=True, text=True)
    if check and result.returncode != 0:
        raise RuntimeError(f"{' '.join(args)} failed ({result.returncode}): {result.stderr.strip()}")
    return result.stdout


def clipboard_text(env):
    """Reads the clipboard with xclip; the finished process, its text in stdout."""
    return subprocess.run(["xclip", "-o", "-selection", "clipboard"], env=env, capture_output=True, text=True,
                          timeout=10)


def end_process(popen, timeout=10):
    """Asks a process to end, and kills it if it has not within `timeout` s."""
    popen.terminate()
    try:
        popen.wait(timeout)
    except subprocess.TimeoutExpired:
        popen.kill()
        popen.wait()


class Proc:
    """A process started in a process group of its own, ended with the group."""

    def __init__(self, args, env, log):
        with open(log, "ab") as out:
            self.popen = subprocess.Popen(args, env=env, stdout=out, stderr=subprocess.STDOUT,
                                          stdin=subprocess.DEVNULL, start_new_session=True)
        self.pid = self.popen.pid

    def running(self):
        return self.popen.poll() is None

    def stop(self):
        if self.popen.poll() is None:
            for sig, wait in ((signal.SIGTERM, 5), (signal.SIGKILL, 5)):
                try:
                    os.killpg(self.pid, sig)
                except ProcessLookupError:
                    break
                try:
                    self.popen.wait(wait)
                    break
                except subprocess.TimeoutExpired:
                    pass
        else:
            # The leader is gone; anything left of its group goes with it.
            try:
                os.killpg(self.pid, signal.SIGKILL)
            except ProcessLookupError:
                pass


def start_session_bus(env, root, timeout):
    """A private D-Bus session bus, kept open by a process that waits until it
    is stopped; its files go into the folder `root`. Returns the Proc and the
    bus address, or None for the address when none came within `timeout` s.
    The caller stops the Proc either way."""
    address_file = os.path.join(root, "bus-address")
    bus = Proc(["dbus-run-session", "--", "sh", "-c",
                'echo "$DBUS_SESSION_BUS_ADDRESS" > "$1"; exec sleep 3600', "sh", address_file],
               env, os.path.join(root, "bus.log"))
    deadline = time.monotonic() + timeout
    while True:
        if os.path.exists(address_file):
            with open(address_file) as f:
                address = f.read().strip()
            if address:
                return bus, address
        if time.monotonic() > deadline or not bus.running():
            return bus, None
        time.sleep(0.05)


def require_tools(missing, what):
    """Stops a test class whose program or tools are not there: the set-up
    script installs every tool, so a missing one is a fault, not a skip."""
    if not Config.exe or not os.access(Config.exe, os.X_OK):
        raise RuntimeError(f"the program to test is not executable: {Config.exe!r} (pass --exe)")
    if missing:
        raise RuntimeError(f"{what} need these, which scripts/setup.sh installs: " + ", ".join(missing))


def missing_tools():
    return [t for t in TOOLS if shutil.which(t) is None]


class XServer:
    """A private Xvfb on a free display number."""

    def __init__(self):
        read_fd, write_fd = os.pipe()
        self.proc = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_fd), "-screen", "0", f"{SCREEN_W}x{SCREEN_H}x24",
             "-nolisten", "tcp", "-noreset"],
            pass_fds=(write_fd,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_fd)
        number = b""
        with os.fdopen(read_fd, "rb") as pipe:
            while not number.endswith(b"\n"):
                chunk = pipe.read(1)
                if not chunk:
                    break
                number += chunk
        if not number.strip():
            self.proc.kill()
            self.proc.wait()
            raise RuntimeError("Xvfb did not report a display number")
        self.display = ":" + number.decode().strip()

    def stop(self):
        end_process(self.proc)


class _XClientMessageEvent(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                ("format", ctypes.c_int), ("data", ctypes.c_long * 5)]


class _XEvent(ctypes.Union):
    _fields_ = [("xclient", _XClientMessageEvent), ("pad", ctypes.c_long * 24)]


def send_close_request(display, wid):
    """What a window manager sends when the user clicks a window's close box:
    a WM_PROTOCOLS client message carrying WM_DELETE_WINDOW. (xdotool's
    windowclose destroys the window instead, which no person can do.)"""
    path = ctypes.util.find_library("X11") or "libX11.so.6"
    xlib = ctypes.CDLL(path)
    xlib.XOpenDisplay.restype = ctypes.c_void_p
    xlib.XOpenDisplay.argtypes = [ctypes.c_char_p]
    xlib.XInternAtom.restype = ctypes.c_ulong
    xlib.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    xlib.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long, ctypes.c_void_p]
    xlib.XFlush.argtypes = [ctypes.c_void_p]
    xlib.XCloseDisplay.argtypes = [ctypes.c_void_p]
    dpy = xlib.XOpenDisplay(display.encode())
    if not dpy:
        raise RuntimeError(f"cannot open display {display}")
    try:
        event = _XEvent()
        event.xclient.type = 33  # ClientMessage
        event.xclient.window = wid
        event.xclient.message_type = xlib.XInternAtom(dpy, b"WM_PROTOCOLS", 0)
        event.xclient.format = 32
        event.xclient.data[0] = xlib.XInternAtom(dpy, b"WM_DELETE_WINDOW", 0)
        event.xclient.data[1] = 0  # CurrentTime
        xlib.XSendEvent(dpy, wid, 0, 0, ctypes.byref(event))
        xlib.XFlush(dpy)
    finally:
        xlib.XCloseDisplay(dpy)


class Shot:
    """A screenshot of the whole screen, as RGB bytes."""

    def __init__(self, ppm):
        # Binary PPM: "P6", width, height, maxval, then the pixels.
        fields, pos = [], 0
        while len(fields) < 4:
            while ppm[pos:pos + 1].isspace():
                pos += 1
            if ppm[pos:pos + 1] == b"#":
                pos = ppm.index(b"\n", pos)
                continue
            end = pos
            while not ppm[end:end + 1].isspace():
                end += 1
            fields.append(ppm[pos:end])
            pos = end
        if fields[0] != b"P6" or fields[3] != b"255":
            raise RuntimeError("unexpected screenshot format")
        self.ppm = ppm
        self.w, self.h = int(fields[1]), int(fields[2])
        self.pixels = ppm[pos + 1:]

    def pixel(self, x, y):
        i = (y * self.w + x) * 3
        return tuple(self.pixels[i:i + 3])

    def share(self, x, y, w, h, test):
        """Share of the pixels in a rectangle for which test(r, g, b) holds."""
        hits = total = 0
        for yy in range(y, y + h):
            for xx in range(x, x + w):
                total += 1
                hits += bool(test(*self.pixel(xx, yy)))
        return hits / total if total else 0.0


def is_red(r, g, b):
    return r > 200 and g < 70 and b < 70


def is_black(r, g, b):
    return r < 30 and g < 30 and b < 30


def is_blue(r, g, b):
    return b > 110 and b > r + 50 and b > g + 30


class App:
    """One run of the program under test."""

    def __init__(self, case, proc, pid, log):
        self.case = case
        self.proc = proc
        self.pid = pid
        self.log = log

    # --- what the person sees -------------------------------------------

    def windows(self):
        """The program's mapped top-level windows that carry a title."""
        return mapped_windows(["--pid", str(self.pid), "--name", "."], self.case.xenv)

    def kinds(self):
        return sorted((w.kind() or w.title for w in self.windows()), key=str)

    def wait_for(self, kind, alone=True, timeout=15):
        """Waits until a window of `kind` is visible (and, if `alone`, no other
        titled window of the program is) and returns it."""
        deadline = time.monotonic() + timeout
        while True:
            wins = self.windows()
            found = [w for w in wins if w.kind() is kind]
            if len(found) == 1 and (not alone or len(wins) == 1):
                return found[0]
            if time.monotonic() > deadline:
                expected = f"only the {kind}" if alone else f"the {kind}"
                self.case.failure_screenshot()
                self.case.fail(f"expected {expected} to be visible; found: {describe_all(wins)}"
                               f"{self.exit_note()}")
            time.sleep(0.05)

    def wait_visible(self, kinds, timeout=15, what=""):
        """Waits until exactly the windows of `kinds` are visible; returns them by kind."""
        deadline = time.monotonic() + timeout
        wanted = sorted(kinds, key=str)
        while True:
            wins = self.windows()
            if sorted((w.kind() for w in wins), key=str) == wanted:
                return {w.kind(): w for w in wins}
            if time.monotonic() > deadline:
                self.case.failure_screenshot()
                self.case.fail(f"{what + ': ' if what else ''}expected visible: "
                               f"{', '.join(map(str, wanted)) or 'no window'}; "
                               f"found: {describe_all(wins)}{self.exit_note()}")
            time.sleep(0.05)

    def check_window(self, win, kind):
        self.case.assertEqual(win.title, WINDOW_CAPTION, f"caption of the {kind}")
        self.case.assertTrue(win.centred(), f"the {kind} should be centred on the {SCREEN_W}x{SCREEN_H} "
                                            f"screen; it is {win.w}x{win.h} at {win.x},{win.y}")

    def wait_destroyed(self, win, what, timeout=10):
        """Waits until the window has been destroyed, not merely hidden: a
        closed window is created afresh on its next use."""
        deadline = time.monotonic() + timeout
        while True:
            result = subprocess.run(["xwininfo", "-id", str(win.id)], env=self.case.xenv, capture_output=True,
                                    text=True, timeout=20)
            if result.returncode != 0 and "No such window" in result.stderr:
                return
            if time.monotonic() > deadline:
                state = "mapped" if "IsViewable" in result.stdout else "hidden"
                self.case.fail(f"the {what} should have been destroyed; it still exists ({state})")
            time.sleep(0.05)

    # --- what the person does -------------------------------------------

    def click(self, win, left, top):
        """Clicks the client-area position (in twips) of a window."""
        x, y = win.client_point(left, top)
        run(["xdotool", "mousemove", "--sync", str(x), str(y), "click", "1"], env=self.case.xenv)

    def click_centre(self, win, left, top, width, height):
        self.click(win, left + width // 2, top + height // 2)

    def focus(self, win):
        """Gives the window the keyboard focus as a window manager would. The
        focus passes through the root window first: focusing the window that
        already has the X focus sends no FocusIn, and the toolkit would not
        learn that its window is active again."""
        return ["windowfocus", str(self.case.root_window), "windowfocus", str(win.id)]

    def keys(self, win, *keys):
        """Gives the window the keyboard focus, then presses the keys in turn."""
        run(["xdotool", *self.focus(win), "key", "--delay", "120", *keys], env=self.case.xenv)

    def type(self, win, text):
        run(["xdotool", *self.focus(win), "type", "--delay", "60", text], env=self.case.xenv)

    def close_box(self, win):
        send_close_request(self.case.display, win.id)

    # --- what leaves the program ------------------------------------------

    def wait_exit(self, timeout=15):
        try:
            return self.proc.wait(timeout)
        except subprocess.TimeoutExpired:
            self.case.fail(f"the program is still running after {timeout} s; visible: "
                           f"{describe_all(self.windows())}")

    def running(self):
        return self.proc.poll() is None

    def exit_note(self):
        status = self.proc.poll()
        note = "" if status is None else f" (the program has ended with status {status})"
        try:
            with open(self.log, encoding="utf-8", errors="replace") as f:
                output = f.read().strip()
        except OSError:
            output = ""
        if output:
            note += "; its output ends: " + output[-600:]
        return note

    def kill(self):
        if self.proc.poll() is None:
            try:
                os.kill(self.pid, signal.SIGKILL)
            except ProcessLookupError:
                pass
            try:
                self.proc.wait(10)
            except subprocess.TimeoutExpired:
                self.proc.kill()
                self.proc.wait()


class E2ETestCase(unittest.TestCase):
    """Base of the end-to-end cases: one X server per class, a fresh user per test."""

    @classmethod
    def setUpClass(cls):
        require_tools(missing_tools(), "the end-to-end tests")
        cls.xserver = XServer()
        cls.display = cls.xserver.display
        cls.xenv = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "DISPLAY": cls.display, "LANG": "C.UTF-8"}
        cls.root_window = int(run(["xwininfo", "-root"], env=cls.xenv).split("Window id:")[1].split()[0], 16)

    @classmethod
    def tearDownClass(cls):
        cls.xserver.stop()

    def setUp(self):
        self.apps = []
        self.root = tempfile.mkdtemp(prefix="vx-e2e-")
        self.home = os.path.join(self.root, "home")
        self.config_home = os.path.join(self.root, "config")
        self.runtime = os.path.join(self.root, "runtime")
        self.bin = os.path.join(self.root, "bin")
        self.opened_file = os.path.join(self.root, "opened.txt")
        for folder in (self.home, self.config_home, self.bin):
            os.makedirs(folder)
        os.makedirs(self.runtime, mode=0o700)
        os.chmod(self.runtime, 0o700)
        write_browser_stand_in(self.bin, self.opened_file)
        self.env = {
            "PATH": self.bin + os.pathsep + os.environ.get("PATH", "/usr/bin:/bin"),
            "DISPLAY": self.display,
            "HOME": self.home,
            "XDG_CONFIG_HOME": self.config_home,
            "XDG_RUNTIME_DIR": self.runtime,
            "XDG_CACHE_HOME": os.path.join(self.home, ".cache"),
            "XDG_DATA_HOME": os.path.join(self.home, ".local", "share"),
            "LANG": "C.UTF-8",
            # A session bus that is not there, on purpose: without any
            # address, the D-Bus library would ask `dbus-launch --autolaunch`
            # (where dbus-x11 is installed) to start one, which can take
            # seconds and would time the machine instead of the program.
            # Tests that need a bus give their own address.
            "DBUS_SESSION_BUS_ADDRESS": "unix:path=" + os.path.join(self.root, "no-session-bus"),
        }
        # The time zone, and the sanitizers' options when the program was
        # built with them.
        for name in ("TZ", "ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS"):
            if name in os.environ:
                self.env[name] = os.environ[name]
        run(["xdotool", "mousemove", "0", "0"], env=self.xenv)

    def tearDown(self):
        self.kill_all()
        shutil.rmtree(self.root, ignore_errors=True)

    def kill_all(self):
        """Ends every copy of the program that this test started."""
        for app in self.apps:
            app.kill()

    # --- starting the program -------------------------------------------

    def start(self, fake_time=None, env=None, prefix=None, unset=()):
        """Starts the program; with fake_time ("YYYY-MM-DD hh:mm:ss") it runs
        under faketime with its clock starting at that moment. `prefix` is a
        command that runs the program in turn and keeps its process (setpriv,
        say); `unset` names variables left out of the environment."""
        full_env = dict(self.env, **(env or {}))
        for name in unset:
            full_env.pop(name, None)
        args = [Config.exe]
        if fake_time:
            args = ["faketime", "--exclude-monotonic", "-f", "@" + fake_time] + args
        if prefix:
            args = list(prefix) + args
        log_path = os.path.join(self.root, f"app{len(self.apps)}.log")
        with open(log_path, "wb") as log:
            proc = subprocess.Popen(args, env=full_env, cwd=self.home, stdout=log, stderr=subprocess.STDOUT)
        pid = proc.pid
        if fake_time:
            pid = self._child_of(proc)
        app = App(self, proc, pid, log_path)
        self.apps.append(app)
        return app

    def _child_of(self, proc, timeout=10):
        deadline = time.monotonic() + timeout
        path = f"/proc/{proc.pid}/task/{proc.pid}/children"
        while time.monotonic() < deadline:
            try:
                with open(path) as f:
                    children = f.read().split()
                if children:
                    return int(children[0])
            except OSError:
                pass
            if proc.poll() is not None:
                self.fail(f"faketime ended with status {proc.returncode} before starting the program")
            time.sleep(0.02)
        self.fail("faketime did not start the program")

    # --- recorded addresses ---------------------------------------------

    def opened(self):
        return recorded_addresses(self.opened_file)

    def wait_opened(self, expected, before=None, timeout=10, what=""):
        """Waits until the addresses recorded after `before` (an earlier
        opened() list) are exactly `expected`, in order."""
        start = len(before) if before is not None else 0
        deadline = time.monotonic() + timeout
        while True:
            new = self.opened()[start:]
            if len(new) >= len(expected):
                # Give a stray extra launch a moment to show up, too.
                time.sleep(0.3)
                new = self.opened()[start:]
                self.assertEqual(new, expected, f"addresses opened by {what or 'the action'}")
                return
            if time.monotonic() > deadline:
                self.fail(f"{what or 'the action'} should have opened {expected}; opened: {new or 'nothing'}")
            time.sleep(0.05)

    # --- pictures ---------------------------------------------------------

    def screenshot(self, name=None):
        """Takes a screenshot; with a name, also keeps it as a PNG in the
        screens folder (named after the test class and the picture)."""
        ppm = subprocess.run(["import", "-window", "root", "-depth", "8", "ppm:-"], env=self.xenv, capture_output=True,
                             timeout=30, check=True).stdout
        if name and Config.screens:
            os.makedirs(Config.screens, exist_ok=True)
            path = os.path.join(Config.screens, f"{type(self).__name__}-{name}.png")
            subprocess.run(["convert", "ppm:-", path], input=ppm, env=self.xenv, timeout=30, check=True)
        return Shot(ppm)

    def failure_screenshot(self):
        """Keeps what the screen showed when a wait ran out, for the report."""
        try:
            self.screenshot("failed-" + self._testMethodName)
        except (OSError, RuntimeError, subprocess.SubprocessError):
            pass

    # --- settings ---------------------------------------------------------

    def settings_files(self):
        """The program's settings files under XDG_CONFIG_HOME: path -> bytes."""
        files = {}
        for folder, _, names in os.walk(self.config_home):
            for name in names:
                path = os.path.join(folder, name)
                with open(path, "rb") as f:
                    files[os.path.relpath(path, self.config_home)] = f.read()
        return files


def main(argv=None):
    """Command line: --exe PATH [--web-base URL] [--help-base URL]
    [--screens DIR], then unittest's own arguments (test names)."""
    argv = list(sys.argv if argv is None else argv)
    rest = [argv[0]]
    options = {"--exe": "exe", "--web-base": "web_base", "--help-base": "help_base", "--screens": "screens"}
    i = 1
    while i < len(argv):
        if argv[i] in options and i + 1 < len(argv):
            setattr(Config, options[argv[i]], argv[i + 1])
            i += 2
        else:
            rest.append(argv[i])
            i += 1
    Config.exe = os.path.abspath(Config.exe) if Config.exe else ""
    missing = missing_tools()
    if missing:
        print("end-to-end tests need these tools: " + ", ".join(missing), file=sys.stderr)
        return 2
    program = unittest.main(module="__main__", argv=rest, exit=False, verbosity=2)
    return 0 if program.result.wasSuccessful() else 1
