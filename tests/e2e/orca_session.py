# SPDX-License-Identifier: MIT
"""A private desktop session with the real screen reader, for tst_orca.py.

One session is one Xvfb, one D-Bus session bus (dbus-run-session), a real
window manager (metacity or openbox), speech-dispatcher with its sound sent
to ALSA's null device, and Orca started with its debug log before the
program. HOME and the XDG folders are private and set before the bus starts,
so that nothing the bus activates (the accessibility bus, dconf,
speech-dispatcher) writes outside them.

What Orca says is read from the "SPEECH OUTPUT" lines of its debug log.
"""

import html
import os
import pty
import re
import shutil
import signal
import subprocess
import tempfile
import threading
import time
import tty

from harness import Proc, XServer, clipboard_text, start_session_bus

ORCA_TOOLS = ("orca", "speech-dispatcher", "dbus-run-session", "metacity", "openbox", "Xvfb", "xdotool",
              "xwininfo", "xprop")
ESPEAK_MODULE = "/usr/lib/speech-dispatcher-modules/sd_espeak-ng"

DISPATCHED = re.compile(r"SPEECH DISPATCHER: Speaking '<speak>(.*)</speak>'")
SPEECH = re.compile(r"^\S+ - SPEECH OUTPUT: '(.*)'(\{.*\})?\s*$")


def missing_orca_tools():
    missing = [t for t in ORCA_TOOLS if shutil.which(t) is None]
    if not os.access(ESPEAK_MODULE, os.X_OK):
        missing.append("speech-dispatcher-espeak-ng")
    return missing


class OrcaSession:
    """The private session; `stop()` ends everything it started."""

    def __init__(self, wm="metacity", keep_dir=None, with_orca=True):
        self.wm_name = wm
        self.with_orca = with_orca
        self.root = tempfile.mkdtemp(prefix="vx-orca-")
        self.keep_dir = keep_dir
        self.procs = []
        self.xserver = None
        self.bus = None
        self.orca = None
        self.wm = None
        self.orca_log = os.path.join(self.root, "orca-debug.log")
        try:
            self._start()
        except BaseException:
            self.stop()
            raise

    # --- the session ------------------------------------------------------

    def _folders(self):
        home = os.path.join(self.root, "home")
        env = {
            "PATH": os.environ.get("PATH", "/usr/bin:/bin"),
            "HOME": home,
            "XDG_CONFIG_HOME": os.path.join(home, ".config"),
            "XDG_DATA_HOME": os.path.join(home, ".local", "share"),
            "XDG_CACHE_HOME": os.path.join(home, ".cache"),
            "XDG_STATE_HOME": os.path.join(home, ".local", "state"),
            "XDG_RUNTIME_DIR": os.path.join(self.root, "runtime"),
            "LANG": "C.UTF-8",
            "NO_AT_BRIDGE": "0",
        }
        for key in ("HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME"):
            os.makedirs(env[key], exist_ok=True)
        os.makedirs(env["XDG_RUNTIME_DIR"], mode=0o700)
        os.chmod(env["XDG_RUNTIME_DIR"], 0o700)
        # Sound goes nowhere: without a sound device speech-dispatcher
        # cannot open its output, and Orca then waits on speech for ever.
        with open(os.path.join(home, ".asoundrc"), "w") as f:
            f.write("pcm.!default { type null }\nctl.!default { type hw card 0 }\n")
        # speech-dispatcher reads the user's configuration in place of the
        # system's: the system's, with the sound through ALSA (no PulseAudio
        # runs here).
        speechd = os.path.join(env["XDG_CONFIG_HOME"], "speech-dispatcher")
        shutil.copytree("/etc/speech-dispatcher", speechd, symlinks=True)
        with open(os.path.join(speechd, "speechd.conf"), "a") as f:
            f.write('\nAudioOutputMethod "alsa"\nAddModule "espeak-ng" "sd_espeak-ng" "espeak-ng.conf"\n'
                    'DefaultModule espeak-ng\n')
        return env

    def _start(self):
        env = self._folders()
        self.xserver = XServer()
        self.display = self.xserver.display
        env["DISPLAY"] = self.display
        # The session bus, kept open by a process that waits until the end.
        self.bus, address = start_session_bus(env, self.root, timeout=15)
        self.procs.append(self.bus)
        if not address:
            raise RuntimeError("dbus-run-session gave no session bus")
        env["DBUS_SESSION_BUS_ADDRESS"] = address
        self.env = env
        self.start_wm(self.wm_name)
        if not self.with_orca:
            return
        # Orca first, as at login. It writes its debug log through Python's
        # buffered file, which holds the last lines back until 8 KB have
        # gathered; given a terminal, it writes each line as it comes. The
        # terminal's lines are copied to the log file here.
        master, slave = pty.openpty()
        tty.setraw(slave)
        self._pty = (master, slave)
        self._copier = threading.Thread(target=self._copy_log, args=(master,), daemon=True)
        self._copier.start()
        self.orca = Proc(["orca", "--replace", f"--debug-file={os.ttyname(slave)}"], env,
                         os.path.join(self.root, "orca.out"))
        self.procs.append(self.orca)
        self.wait_spoken(lambda s: "Screen reader on." in s, timeout=60, what="Orca's start")

    def _copy_log(self, master):
        with open(self.orca_log, "ab", buffering=0) as log:
            while True:
                try:
                    chunk = os.read(master, 65536)
                except OSError:
                    return
                if not chunk:
                    return
                log.write(chunk)

    def start_wm(self, name):
        args = {"metacity": ["metacity", "--no-composite"], "openbox": ["openbox", "--sm-disable"]}[name]
        self.wm = Proc(args, self.env, os.path.join(self.root, f"{name}.log"))
        self.procs.append(self.wm)
        # The window manager has taken over once the root window names its
        # supporting check window.
        deadline = time.monotonic() + 20
        while time.monotonic() < deadline:
            out = subprocess.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], env=self.env, capture_output=True,
                                 text=True, timeout=20).stdout
            if "window id" in out:
                return
            if not self.wm.running():
                break
            time.sleep(0.1)
        raise RuntimeError(f"{name} did not start: {self.read(os.path.join(self.root, name + '.log'))[-500:]}")

    def stop(self):
        # speech-dispatcher leaves the group of Orca, which spawned it.
        pid_file = os.path.join(self.root, "runtime", "speech-dispatcher", "pid", "speech-dispatcher.pid")
        for proc in reversed(self.procs):
            proc.stop()
        try:
            with open(pid_file) as f:
                pid = int(f.read().strip())
            os.kill(pid, signal.SIGTERM)
        except (OSError, ValueError):
            pass
        if self.xserver:
            self.xserver.stop()
        for fd in getattr(self, "_pty", ()):
            try:
                os.close(fd)
            except OSError:
                pass
        if self.keep_dir:
            os.makedirs(self.keep_dir, exist_ok=True)
            for name in ("orca-debug.log", "orca.out", "metacity.log", "openbox.log"):
                path = os.path.join(self.root, name)
                if os.path.exists(path):
                    shutil.copy(path, os.path.join(self.keep_dir, name))
        shutil.rmtree(self.root, ignore_errors=True)

    # --- what Orca said ---------------------------------------------------

    @staticmethod
    def read(path):
        try:
            with open(path, encoding="utf-8", errors="replace") as f:
                return f.read()
        except FileNotFoundError:
            return ""

    def spoken(self, since=0):
        """The strings Orca has spoken, from the `since`-th on."""
        said = []
        for line in self.read(self.orca_log).splitlines():
            match = SPEECH.match(line)
            if match:
                said.append(match.group(1))
        return said[since:]

    def dispatched(self, since_text=0):
        """Everything Orca handed to speech-dispatcher (flat review speaks
        without a "SPEECH OUTPUT" line), as plain text, from the
        `since_text`-th string on."""
        said = []
        for line in self.read(self.orca_log).splitlines():
            match = DISPATCHED.search(line)
            if match:
                said.append(html.unescape(re.sub(r"<[^>]*>", "", match.group(1))).strip())
        return said[since_text:]

    def mark_dispatched(self):
        return len(self.dispatched())

    def mark(self):
        return len(self.spoken())

    def wait_spoken(self, test, since=0, timeout=15, what="", settle=0.0):
        """Waits until the text spoken since `since` (joined by " | ") passes
        `test`; returns that text. A settle time lets more speech come."""
        deadline = time.monotonic() + timeout
        while True:
            text = " | ".join(self.spoken(since))
            if test(text):
                if settle:
                    time.sleep(settle)
                    text = " | ".join(self.spoken(since))
                return text
            if time.monotonic() > deadline:
                raise AssertionError(f"{what}: not spoken within {timeout} s; Orca said: {text!r}")
            time.sleep(0.1)

    # --- the keyboard and the windows ---------------------------------------

    def keys(self, *keys, delay=150):
        subprocess.run(["xdotool", "key", "--delay", str(delay), *keys], env=self.env, timeout=60, check=True)

    def active_window(self):
        """The window that the window manager calls active (its id), or None."""
        out = subprocess.run(["xprop", "-root", "_NET_ACTIVE_WINDOW"], env=self.env, capture_output=True, text=True,
                             timeout=20).stdout
        match = re.search(r"window id # (0x[0-9a-f]+)", out)
        if not match:
            return None
        wid = int(match.group(1), 16)
        return wid or None

    def title_of(self, wid):
        out = subprocess.run(["xdotool", "getwindowname", str(wid)], env=self.env, capture_output=True, text=True,
                             timeout=20)
        return out.stdout.strip() if out.returncode == 0 else None

    def focus_window(self):
        """The X input focus window (xdotool), or None."""
        out = subprocess.run(["xdotool", "getwindowfocus", "-f"], env=self.env, capture_output=True, text=True,
                             timeout=20)
        return int(out.stdout.strip()) if out.returncode == 0 and out.stdout.strip().isdigit() else None

    def clipboard(self):
        out = clipboard_text(self.env)
        return out.stdout if out.returncode == 0 else ""


__all__ = ["OrcaSession", "missing_orca_tools"]
