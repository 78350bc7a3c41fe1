#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""The program as a blind user meets it: with the real screen reader, Orca,
and a real window manager, driven by the keyboard alone.

Each test runs a private session (orca_session.py): Xvfb, dbus-run-session,
metacity or openbox, speech-dispatcher with its sound sent to ALSA's null
device, and Orca started with its debug log before the program. What Orca
speaks is read from the "SPEECH OUTPUT" lines of that log.

Run: python3 tst_orca.py --exe PATH [--screens DIR] [Class[.test_name] ...]
"""

import os
import re
import subprocess
import sys
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from harness import (CLOSING, MAIN, READING, WINDOW_CAPTION, Config, Proc, describe_all, main, mapped_windows,
                     require_tools, send_close_request, write_browser_stand_in)
from orca_session import OrcaSession, missing_orca_tools

TITLE = WINDOW_CAPTION + " frame."
PAIR = re.compile(r"(Blank|[1-6])-(Blank|[1-6])")


class OrcaCase(unittest.TestCase):
    """A private session per test; the program started in it."""

    wm = "metacity"
    with_orca = True

    @classmethod
    def setUpClass(cls):
        require_tools(missing_orca_tools(), "the screen-reader tests")

    def start_session(self, wm=None):
        keep = os.path.join(Config.screens, f"orca-{type(self).__name__}-{self._testMethodName}") \
            if Config.screens else None
        session = OrcaSession(wm or self.wm, keep_dir=keep, with_orca=self.with_orca)
        self.addCleanup(session.stop)
        # No browser: a stand-in first on the program's PATH takes any
        # address it is given and opens nothing.
        bin_dir = os.path.join(session.root, "bin")
        os.makedirs(bin_dir)
        write_browser_stand_in(bin_dir, os.path.join(session.root, "opened.txt"))
        self.program_env = dict(session.env, PATH=bin_dir + os.pathsep + session.env["PATH"])
        return session

    def start_program(self, session):
        app = Proc([Config.exe], self.program_env,
                   os.path.join(session.root, f"program-{time.monotonic_ns()}.log"))
        session.procs.append(app)
        return app

    # --- windows --------------------------------------------------------------

    def wait_window(self, session, app, kind, timeout=20):
        """Waits until the program shows one window of `kind`; returns its id."""
        deadline = time.monotonic() + timeout
        while True:
            wins = mapped_windows(["--pid", str(app.pid), "--name", "."], session.env)
            found = [w for w in wins if kind.matches(w)]
            if len(found) == 1:
                return found[0].id
            if time.monotonic() > deadline:
                self.fail(f"the {kind} did not appear; windows: {describe_all(wins)}")
            time.sleep(0.1)

    def wait_active(self, session, wid, what, timeout=5):
        """Waits until the window manager calls `wid` active and the keyboard
        focus is in it; returns the seconds it took, or fails."""
        start = time.monotonic()
        while True:
            active = session.active_window()
            focus = session.focus_window()
            if active == wid and focus is not None:
                return time.monotonic() - start
            if time.monotonic() - start > timeout:
                title = session.title_of(active) if active else None
                self.fail(f"{what}: the window {wid:#x} should be active and hold the keyboard; the active window "
                          f"is {active and hex(active)} ({title!r}), the focus {focus and hex(focus)}")
            time.sleep(0.05)


class SpokenSessionTest(OrcaCase):
    """One whole session, start to Exit, heard through Orca under metacity."""

    def test_whole_session_as_spoken(self):
        """Each step is checked on its own (a subtest), so that one that
        fails leaves the later ones to be heard too."""
        session = self.start_session()
        begin = session.mark()
        app = self.start_program(session)

        with self.subTest("start: the window, then the focused picture-button with its caption"):
            text = session.wait_spoken(lambda t: "Draw a reading push button." in t, begin, timeout=30,
                                       what="the main window at start", settle=1.0)
            self.assertIn(TITLE, text, "the main window's title should be spoken")
            self.assertIn("Click on the above Image when you are ready.", text)
            self.assertNotIn("frame.", session.spoken(begin), "no strip may be announced as a window")
        main_win = self.wait_window(session, app, MAIN)
        self.wait_active(session, main_win, "the main window at start")

        mark = session.mark()
        session.keys("Return")
        with self.subTest("the wait: \"Please Wait\" is spoken as it begins"):
            text = session.wait_spoken(lambda t: "Please Wait" in t, mark, timeout=2.5,
                                       what="\"Please Wait\" as the wait begins")
            self.assertNotIn("Back push button", text, "\"Please Wait\" should come before the reading")

        reading = self.wait_window(session, app, READING)
        session.wait_spoken(lambda t: "Back push button." in t, mark, timeout=15, what="the reading window",
                            settle=1.5)
        pair, meaning = self.drawn_reading(session)
        with self.subTest("the reading: title, Back, the pair and the meaning, without a key"):
            spoken = session.spoken(mark)
            text = " | ".join(spoken)
            self.assertNotIn("frame.", spoken, "no strip of the window may be announced as a window (\"frame.\")")
            self.assertIn(TITLE, spoken, f"the reading window's title should be spoken: {text!r}")
            title_at = spoken.index(TITLE)
            after = " ".join(spoken[title_at:])
            self.assertIn(pair, after, f"the pair drawn ({pair}) should be spoken after the title: {text!r}")
            self.assertIn(meaning.strip(), after, f"the meaning drawn should be spoken after the title: {text!r}")
            self.assertIn("Back push button.", spoken[title_at:title_at + 2],
                          f"Back should be spoken right after the title: {text!r}")
        self.wait_active(session, reading, "the reading window")

        with self.subTest("flat review reaches the pair and the meaning"):
            # Orca's desktop keys, Num Lock off: KP_Up speaks the review line
            # (from Back), KP_Home each line above it.
            start = session.mark_dispatched()
            reviewed = []
            for key in ("KP_Up", "KP_Home", "KP_Home"):
                session.keys(key)
                time.sleep(1.0)
                reviewed = session.dispatched(start)
            joined = " | ".join(reviewed)
            self.assertIn(meaning.strip(), joined, f"flat review should reach the meaning: {joined!r}")
            self.assertIn(pair, joined, f"flat review should reach the pair: {joined!r}")

        with self.subTest("review: Tab reaches Exit, Shift+Tab Back and the reading again"):
            mark = session.mark()
            session.keys("Tab")
            session.wait_spoken(lambda t: "Exit push button." in t, mark, what="Tab to Exit")
            mark = session.mark()
            session.keys("shift+Tab")
            text = session.wait_spoken(lambda t: "Back push button." in t, mark, what="Shift+Tab to Back",
                                       settle=1.0)
            self.assertIn(pair, text, "the pair should be heard again with Back")
            self.assertIn(meaning.strip(), text, "the meaning should be heard again with Back")

        mark = session.mark()
        session.keys("Return")
        with self.subTest("Back: Enter goes Back, the main window is heard"):
            text = session.wait_spoken(lambda t: "Draw a reading push button." in t, mark, what="Back", settle=0.5)
            self.assertIn(TITLE, text)
        main_win = self.wait_window(session, app, MAIN)
        self.wait_active(session, main_win, "the main window after Back")

        mark = session.mark()
        session.keys("alt+F4")
        closing = self.wait_window(session, app, CLOSING)
        with self.subTest("Alt+F4: the closing window takes the focus"):
            self.wait_active(session, closing, "the closing window after Alt+F4")
        if session.active_window() != closing:
            # Given by hand, so that the steps after this one are heard too.
            subprocess.run(["xdotool", "windowactivate", "--sync", str(closing)], env=session.env, timeout=20)
        with self.subTest("the closing window is heard: title, Exit and the thanks"):
            text = session.wait_spoken(lambda t: "regularly" in t, mark, timeout=10,
                                       what="the closing window's thanks", settle=0.5)
            spoken = session.spoken(mark)
            self.assertIn(TITLE, spoken, f"the closing window's title should be spoken: {text!r}")
            self.assertIn("Exit push button.", spoken, f"the focused Exit button should be spoken: {text!r}")
            self.assertNotIn("frame.", spoken, "no part of the closing window may be announced as a window")

        # Its fields, by Tab: each spoken by its prompt; the visit button as
        # the link it is.
        steps = [("Click Here To Visit", "link."), ("Your Name", "text."), ("Refer A Friend Now", "push button."),
                 ("Your Email Address", "text."), ("Friend's Email Address", "text."), ("Friend's Name", "text.")]
        for name, role in steps:
            mark = session.mark()
            session.keys("Tab")
            with self.subTest(f"Tab to {name}: spoken by its prompt and role"):
                text = session.wait_spoken(lambda t, n=name, r=role: n in t and r in t, mark, timeout=5,
                                           what=f"Tab to {name!r}")
                self.assertNotIn("check box", text)
        with self.subTest("the form's group is named"):
            self.assertIn("Refer A Friend panel.", session.spoken(begin), "entering the form should name its group")

        with self.subTest("a message box: a space in an e-mail field is refused aloud"):
            mark = session.mark()
            session.keys("shift+Tab", "shift+Tab")
            session.wait_spoken(lambda t: "Your Email Address" in t, mark, what="back to the e-mail field")
            mark = session.mark()
            session.keys("space")
            text = session.wait_spoken(lambda t: "Email Address Cannot Contain Space" in t, mark, timeout=10,
                                       what="the refusal's message box", settle=0.5)
            self.assertIn("alert", text, "the message box should be read as an alert")
            mark = session.mark()
            session.keys("Return")
            session.wait_spoken(lambda t: "Your Email Address" in t, mark, timeout=10,
                                what="the focus back in the e-mail field after the box")

        with self.subTest("Exit: Alt+X ends the program"):
            session.keys("alt+x")
            try:
                status = app.popen.wait(15)
            except subprocess.TimeoutExpired:
                self.fail("Alt+X on the closing window should end the program")
            self.assertEqual(status, 0)

        self.write_transcript(session.spoken(begin))

    def drawn_reading(self, session):
        """The pair and meaning the program drew, as Ctrl+C copies them."""
        copied = ""
        deadline = time.monotonic() + 10
        while time.monotonic() < deadline and not copied:
            session.keys("ctrl+c")
            time.sleep(0.3)
            copied = session.clipboard()
        pair, _, meaning = copied.partition("\n")
        self.assertTrue(PAIR.fullmatch(pair), f"the clipboard should hold the pair drawn; it holds {copied!r}")
        return pair, meaning

    def write_transcript(self, transcript):
        lines = "\n".join(transcript)
        print("\nSpoken by Orca, start to Exit:\n" + lines, file=sys.stderr)
        if Config.screens:
            os.makedirs(Config.screens, exist_ok=True)
            with open(os.path.join(Config.screens, "orca-transcript.txt"), "w", encoding="utf-8") as f:
                f.write(lines + "\n")


class ClosingFocusTest(OrcaCase):
    """The closing window takes the keyboard whenever it comes because
    another window closed, under real window managers: ten tries each, by
    every way out of the main and reading windows."""

    with_orca = False

    WAYS = [("main", "alt+F4"), ("main", "close box"), ("main", "File > Exit"), ("reading", "Escape"),
            ("reading", "Exit"), ("main", "alt+F4"), ("reading", "alt+F4"), ("main", "close box"),
            ("reading", "close box"), ("reading", "File > Exit")]

    def run_tries(self, wm):
        session = self.start_session(wm)
        failures = []
        for number, (where, how) in enumerate(self.WAYS, 1):
            app = self.start_program(session)
            try:
                main_win = self.wait_window(session, app, MAIN)
                self.wait_active(session, main_win, "the main window at start", timeout=10)
                closing_from = main_win
                if where == "reading":
                    session.keys("Return")
                    closing_from = self.wait_window(session, app, READING)
                    self.wait_active(session, closing_from, "the reading window", timeout=10)
                if how == "close box":
                    send_close_request(session.display, closing_from)
                elif how == "File > Exit":
                    session.keys("alt+f", "x")
                elif how == "Exit":
                    session.keys("Tab", "Return")
                else:
                    session.keys(how)
                closing = self.wait_window(session, app, CLOSING)
                try:
                    self.wait_active(session, closing, f"try {number}", timeout=3)
                    # And it holds the keyboard: Alt+X presses its Exit.
                    session.keys("alt+x")
                    app.popen.wait(10)
                except (AssertionError, subprocess.TimeoutExpired) as error:
                    failures.append(f"try {number} ({how} on the {where} window): {error}")
            finally:
                app.stop()
        self.assertFalse(failures, f"under {wm}, the closing window should take the focus 10 times of 10; it did not "
                                   f"{len(failures)} times:\n" + "\n".join(failures))

    def test_metacity(self):
        self.run_tries("metacity")

    def test_openbox(self):
        self.run_tries("openbox")


if __name__ == "__main__":
    sys.exit(main())
