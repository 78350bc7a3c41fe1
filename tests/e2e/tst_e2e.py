#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""End-to-end flows of VX Tessarion: the real program in a real X server.

Run: python3 tst_e2e.py --exe PATH [--web-base URL] [--help-base URL]
     [--screens DIR] [TestClass[.test_name] ...]
"""

import datetime
import json
import os
import re
import shutil
import socket
import subprocess
import sys
import tempfile
import time
import unittest
import urllib.parse

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from harness import (ABOUT, CLOSING, MAIN, MESSAGE_BOX, READING, Config, E2ETestCase, clipboard_text,
                     decode_setting, end_process, is_black, is_blue, is_red, main, run, start_session_bus)


# Control rectangles (left, top, width, height) in twips, relative to each
# window's client area: each control's place within its strip added to the
# strip's own place.
class MainWindow:
    BANNER = (20 + 0, 0 + 120, 6540, 465)  # Label61, clipped to its strip
    PICTURE = (20 + 2063, 600 + 915, 2445, 1725)  # picProceed
    # The part of the picture that the "Please Wait" box does not cover.
    PICTURE_TOP = (20 + 2063, 600 + 915, 2445, 1560 - 915)
    # shp1 to shp4 inside picMessage.
    DOTS = [(20 + 1778 + left, 600 + 1560 + 240, 135, 135) for left in (1800, 2120, 2440, 2760)]
    OFFER = (20 + 120, 3840 + 160, 6345, 615)  # lblCobrand / lblFullBrand


class ReadingWindow:
    BANNER = (120, 120, 8400, 585)
    FIRST_HALF = (3120, 600 + 840, 78 * 15, 56 * 15)
    SECOND_HALF = (4440, 600 + 840, 78 * 15, 56 * 15)
    BACK = (6240, 4680 + 280, 1140, 465)  # cmdOK
    EXIT = (7440, 4680 + 280, 1140, 465)  # cmdExit
    OFFER = (120, 4680 + 240, 5865, 615)


class AboutBox:
    HOME_LINK = (1320, 2160, 4650, 195)  # lblHomePage
    DETAILS_LINK = (3360, 3240, 2610, 195)  # lblCoBrand
    OK = (4680, 3615, 1260, 345)


class ClosingWindow:
    VISIT = (30, 2040, 7185, 555)  # Check1
    EXIT = (6000, 2760, 1245, 375)  # cmdClose
    CATALOGUE_LINK = (7320 + 75, 120 + 4250, 3585, 210)  # lblGoToHome
    NAME = (120 + 85, 3240 + 360, 3375, 285)
    EMAIL = (120 + 3600, 3240 + 360, 3375, 285)
    FRIEND_NAME = (120 + 85, 3240 + 720, 3375, 285)
    FRIEND_EMAIL = (120 + 3600, 3240 + 720, 3375, 285)
    SUBMIT = (120 + 1920, 3240 + 1080, 3375, 285)


def pages():
    web, help_ = Config.web_base, Config.help_base
    return {
        "home": web,
        "help": web + "/zi-vava-zozorizoz/zi-vava-zozorizoz-help.html",
        "download": web + "/zi-vava-zozorizoz/download-zi-vava-zozorizoz.html",
        "catalogue": web + "/rivedizavizorova",
        "donate": help_ + "/donate.html",
        "cobrand": help_ + "/co-brand.html",
        "fullbrand": help_ + "/fully-branded.html",
    }


def screen_rect(win, rect):
    left, top, width, height = rect
    x, y = win.client_point(left, top)
    return x, y, width // 15, height // 15


def uncovered_point(win, rect, cover):
    """A screen point inside a control's rectangle that another window leaves
    uncovered."""
    x, y, w, h = screen_rect(win, rect)
    for yy in range(y + 2, y + h - 2, 2):
        for xx in range(x + 2, x + w - 2, 8):
            if not (cover.x <= xx < cover.x + cover.w and cover.y <= yy < cover.y + cover.h):
                return xx, yy
    raise AssertionError(f"the {cover.kind()} covers the whole control at {x},{y} {w}x{h}")


class ProgramCase(E2ETestCase):
    """Steps shared by the flows."""

    def start_main(self, **kwargs):
        app = self.start(**kwargs)
        win = app.wait_for(MAIN)
        return app, win

    def read(self, app, main_win):
        """Clicks the picture and waits for the reading window alone."""
        app.click_centre(main_win, *MainWindow.PICTURE)
        return app.wait_for(READING, timeout=20)

    def to_closing(self, app, main_win):
        """Closes the main window by its close box: the closing window follows."""
        app.close_box(main_win)
        return app.wait_for(CLOSING)

    def assert_ended(self, app, how):
        status = app.wait_exit()
        self.assertEqual(status, 0, f"exit status after {how}")

    def assert_ready_look(self, win, shot, what):
        x, y, w, h = screen_rect(win, MainWindow.PICTURE_TOP)
        self.assertGreater(shot.share(x, y, w, h, lambda *p: not is_black(*p)), 0.2,
                           f"{what}: the picture to click should be shown on the main window")


class StartAndReadingTest(ProgramCase):
    """Start-up, the reading sequence, Back and the ways into the closing window."""

    def test_start_shows_main_window_centred(self):
        app, win = self.start_main()
        app.check_window(win, MAIN)
        self.assertIn(win.menu_height(), range(10, 41), "the main window should carry a menu bar")
        shot = self.screenshot("main")
        self.assert_ready_look(win, shot, "at start")
        self.assertEqual(self.opened(), [], "nothing should be opened at start")

    def test_reading_waits_three_seconds_then_back_gives_a_second_reading(self):
        app, main_win = self.start_main()
        app.click_centre(main_win, *MainWindow.PICTURE)
        clicked = time.monotonic()

        # Halfway through the pause: still the main window, in its waiting look.
        time.sleep(max(0.0, clicked + 1.5 - time.monotonic()))
        self.assertEqual(app.kinds(), [MAIN], "1.5 s after the click only the main window should be visible")
        shot = self.screenshot("waiting")
        for i, rect in enumerate(MainWindow.DOTS, 1):
            x, y, w, h = screen_rect(main_win, rect)
            self.assertGreater(shot.share(x + 2, y + 2, w - 4, h - 4, is_red), 0.5,
                               f"red dot shp{i} of \"Please Wait\" should be shown 1.5 s after the click")
        x, y, w, h = screen_rect(main_win, MainWindow.PICTURE_TOP)
        self.assertGreater(shot.share(x, y, w, h, is_black), 0.98,
                           "the picture should be hidden while \"Please Wait\" is shown")

        reading = app.wait_for(READING, timeout=20)
        elapsed = time.monotonic() - clicked
        self.assertGreaterEqual(elapsed, 2.9, "the reading window came before the three-second pause was over")
        self.assertLessEqual(elapsed, 6.0, "the reading window came too long after the three-second pause")
        app.check_window(reading, READING)
        shot = self.screenshot("reading")
        for name, rect in (("first", ReadingWindow.FIRST_HALF), ("second", ReadingWindow.SECOND_HALF)):
            self.assertGreater(shot.share(*screen_rect(reading, rect), is_blue), 0.25,
                               f"the {name} domino half (a blue tile) should be shown on the reading window")

        # Back: the main window in its ready look, the closing window hidden.
        app.click_centre(reading, *ReadingWindow.BACK)
        main_win = app.wait_for(MAIN)
        app.check_window(main_win, MAIN)
        app.wait_destroyed(reading, "reading window, closed by Back,")
        self.assert_ready_look(main_win, self.screenshot(), "after Back")

        # A second reading in a new reading window; Enter right away means Back.
        second = self.read(app, main_win)
        app.check_window(second, READING)
        app.keys(second, "Return")
        main_win = app.wait_for(MAIN)

        # File > Back does the same.
        third = self.read(app, main_win)
        app.keys(third, "alt+f", "b")
        app.wait_for(MAIN)
        self.assertTrue(app.running(), "the program should keep running after Back")
        self.assertEqual(self.opened(), [], "nothing should be opened by readings")

    def test_ways_out_of_the_reading_window_lead_to_the_closing_window(self):
        # (how the reading window is left, how the closing window is closed)
        ways = [("Escape", "E&xit clicked"), ("&Exit clicked", "Alt+X"), ("File > Exit", "its close box"),
                ("its close box", "E&xit clicked")]
        for leave, end in ways:
            with self.subTest(leave=leave, end=end):
                self.kill_all()
                app, main_win = self.start_main()
                reading = self.read(app, main_win)
                if leave == "Escape":
                    app.keys(reading, "Escape")
                elif leave == "&Exit clicked":
                    app.click_centre(reading, *ReadingWindow.EXIT)
                elif leave == "File > Exit":
                    app.keys(reading, "alt+f", "x")
                else:
                    app.close_box(reading)
                closing = app.wait_for(CLOSING)
                app.check_window(closing, CLOSING)
                if leave == "Escape":
                    self.screenshot("closing")
                time.sleep(0.5)
                self.assertEqual(app.kinds(), [CLOSING],
                                 f"after leaving the reading window by {leave}, only the closing window "
                                 "should be visible (the main window stays hidden)")
                self.end_closing(app, closing, end)

    def test_ways_out_of_the_main_window_lead_to_the_closing_window(self):
        for leave, end in (("its close box", "its close box"), ("File > Exit", "Alt+X")):
            with self.subTest(leave=leave, end=end):
                self.kill_all()
                app, main_win = self.start_main()
                if leave == "File > Exit":
                    app.keys(main_win, "alt+f", "x")
                else:
                    app.close_box(main_win)
                closing = app.wait_for(CLOSING)
                app.wait_destroyed(main_win, f"main window, closed by {leave},")
                self.end_closing(app, closing, end)

    def end_closing(self, app, closing, how):
        if how == "E&xit clicked":
            app.click_centre(closing, *ClosingWindow.EXIT)
        elif how == "Alt+X":
            app.keys(closing, "alt+x")
        else:
            app.close_box(closing)
        self.assert_ended(app, f"closing the closing window by {how}")


class LinksTest(ProgramCase):
    """Every link and menu entry that opens a page, on each window."""

    def menu_cases(self, check_update_key):
        p = pages()
        return [
            ("Help > Online Help", ("alt+h", "o"), p["help"]),
            ("Help > Visit Us Online", ("alt+h", "v"), p["home"]),
            ("Help > Check for Software Update", ("alt+h", check_update_key), p["download"]),
            ("Donate", ("alt+d",), p["donate"]),
        ]

    def check_links(self, app, win, kind, rects, update_key):
        p = pages()
        before = self.opened()
        app.click_centre(win, *rects.BANNER)
        self.wait_opened([p["home"]], before, what=f"the banner link of the {kind}")
        for what, keys, expected in self.menu_cases(update_key):
            before = self.opened()
            app.keys(win, *keys)
            self.wait_opened([expected], before, what=f"{what} on the {kind}")
        # "Make Money Online" cannot be chosen: its access key does nothing.
        # Donate then serves as a marker that the keys have been handled.
        before = self.opened()
        app.keys(win, "alt+o", "alt+d")
        self.wait_opened([p["donate"]], before, what=f"Alt+O (Make Money Online, not to be chosen) on the {kind}")
        self.assertEqual(app.kinds(), [kind], f"the {kind} should stay alone after its links")

    def check_about(self, app, owner, kind, owner_link):
        p = pages()
        app.keys(owner, "alt+h", "a")
        shown = app.wait_visible([kind, ABOUT])
        about = shown[ABOUT]
        app.check_window(about, ABOUT)
        self.screenshot(f"about-from-{'main' if kind is MAIN else 'reading'}")
        for what, rect, expected in (("the About box's home page link", AboutBox.HOME_LINK, p["home"]),
                                     ("the About box's \"Click here for more details\"", AboutBox.DETAILS_LINK,
                                      p["fullbrand"])):
            before = self.opened()
            app.click_centre(about, *rect)
            self.wait_opened([expected], before, what=what)
        # The window below takes no input while the About box is open: a
        # click on one of its links, where the About box leaves it uncovered,
        # opens nothing. The About box's home link then marks that the click
        # has been handled.
        before = self.opened()
        x, y = uncovered_point(owner, owner_link, about)
        run(["xdotool", "mousemove", "--sync", str(x), str(y), "click", "1"], env=self.xenv)
        app.click_centre(about, *AboutBox.HOME_LINK)
        self.wait_opened([p["home"]], before,
                         what=f"a click on the {kind} under the About box, then the About box's home link")
        self.assertEqual(sorted(map(str, app.kinds())), sorted([str(kind), str(ABOUT)]))
        # Each way of closing it leaves the window below as it was.
        for close in ("OK clicked", "Escape", "Return", "its close box"):
            if close == "OK clicked":
                app.click_centre(about, *AboutBox.OK)
            elif close == "its close box":
                app.close_box(about)
            else:
                app.keys(about, close)
            app.wait_for(kind)
            app.wait_destroyed(about, f"About box, closed by {close},")
            if close != "its close box":
                app.keys(owner, "alt+h", "a")
                about = app.wait_visible([kind, ABOUT], what=f"Help > About Software after closing it by {close}")[ABOUT]

    def test_main_window_links_and_about_box(self):
        p = pages()
        app, main_win = self.start_main()
        self.check_links(app, main_win, MAIN, MainWindow, "u")
        before = self.opened()
        app.click_centre(main_win, *MainWindow.OFFER)
        # Which of the two offers lies in front is chosen at random at start.
        self.wait_for_one_of([p["cobrand"], p["fullbrand"]], before, "the offer link of the main window")
        self.check_about(app, main_win, MAIN, MainWindow.OFFER)

    def wait_for_one_of(self, choices, before, what):
        deadline = time.monotonic() + 10
        while len(self.opened()) <= len(before) and time.monotonic() < deadline:
            time.sleep(0.05)
        time.sleep(0.3)
        new = self.opened()[len(before):]
        self.assertEqual(len(new), 1, f"{what} should open one page; opened: {new or 'nothing'}")
        self.assertIn(new[0], choices, what)

    def test_reading_window_links_and_about_box(self):
        p = pages()
        app, main_win = self.start_main()
        reading = self.read(app, main_win)
        self.check_links(app, reading, READING, ReadingWindow, "c")
        before = self.opened()
        app.click_centre(reading, *ReadingWindow.OFFER)
        self.wait_opened([p["cobrand"]], before, what="the offer link of the reading window (always co-brand)")
        self.check_about(app, reading, READING, ReadingWindow.BANNER)
        # Input is back on the reading window: Escape leads to the closing window.
        app.keys(reading, "Escape")
        app.wait_for(CLOSING)

    def test_closing_window_links(self):
        p = pages()
        app, main_win = self.start_main()
        closing = self.to_closing(app, main_win)
        before = self.opened()
        app.click_centre(closing, *ClosingWindow.VISIT)
        self.wait_opened([p["home"]], before, what="the closing window's \"Click Here To Visit\" button")
        app.click_centre(closing, *ClosingWindow.VISIT)
        self.wait_opened([p["home"], p["home"]], before, what="two clicks on \"Click Here To Visit\"")
        before = self.opened()
        app.click_centre(closing, *ClosingWindow.CATALOGUE_LINK)
        self.wait_opened([p["catalogue"]], before, what="the closing window's catalogue link")
        self.assertEqual(app.kinds(), [CLOSING], "the closing window should stay alone after its links")
        self.assertTrue(app.running())


class SingleInstanceTest(ProgramCase):

    def test_second_start_refused_then_accepted_after_the_first_was_killed(self):
        first, main_win = self.start_main()
        settings_before = self.settings_files()

        second = self.start()
        box = second.wait_for(MESSAGE_BOX)
        self.screenshot("already-running")
        self.assertEqual(first.kinds(), [MAIN], "the first copy should keep its main window")
        second.keys(box, "Return")
        self.assertEqual(second.wait_exit(), 0, "exit status of the refused second copy")
        self.assertEqual(self.settings_files(), settings_before, "the refused copy should not touch the settings")

        self.assertTrue(first.running(), "the first copy should keep running")
        still = first.wait_for(MAIN)
        self.assertEqual((still.id, still.x, still.y), (main_win.id, main_win.x, main_win.y),
                         "the first copy's main window should be left as it was")

        first.kill()
        third = self.start()
        third.wait_for(MAIN)


class ReferAFriendTest(ProgramCase):

    def test_form_refuses_space_and_sends_typed_values(self):
        app, main_win = self.start_main()
        closing = self.to_closing(app, main_win)
        self.screenshot("closing-form")

        # With every field still at its prompt the form is refused.
        app.click_centre(closing, *ClosingWindow.SUBMIT)
        box = app.wait_visible([CLOSING, MESSAGE_BOX])[MESSAGE_BOX]
        self.screenshot("refused-prompts")
        app.keys(box, "Return")
        app.wait_for(CLOSING)
        self.assertEqual(self.opened(), [], "a refused form should open nothing")

        name = "Zo\u00eb & Co"
        app.click_centre(closing, *ClosingWindow.NAME)
        app.type(closing, name)
        app.click_centre(closing, *ClosingWindow.EMAIL)
        app.type(closing, "zoe")
        app.keys(closing, "space")
        box = app.wait_visible([CLOSING, MESSAGE_BOX])[MESSAGE_BOX]
        self.screenshot("space-refused")
        app.keys(box, "Return")
        app.wait_for(CLOSING)
        # The focus is back in the e-mail field: typing goes on there.
        app.type(closing, "@example.org")
        app.click_centre(closing, *ClosingWindow.FRIEND_NAME)
        app.type(closing, "Ann Lee")
        app.click_centre(closing, *ClosingWindow.FRIEND_EMAIL)
        app.type(closing, "ann.lee@example.net")
        app.keys(closing, "alt+n")

        quote = lambda v: urllib.parse.quote(v, safe="")
        expected = (Config.web_base + "/vxzs-refer-a-friend.php?taf1=" + quote(name)
                    + "&taf2=" + quote("zoe@example.org") + "&taf3=" + quote("Your Message\r\n")
                    + "&taf4=" + quote("Ann Lee") + "&taf5=" + quote("ann.lee@example.net")
                    + "&taf6=" + quote(Config.web_base + "/zi-vava-zozorizoz/"))
        self.wait_opened([expected], [], what="Refer A Friend Now (Alt+N) with the typed form")
        # A second submission opens the request again.
        app.click_centre(closing, *ClosingWindow.SUBMIT)
        self.wait_opened([expected, expected], [], what="a second click on Refer A Friend Now")
        self.assertEqual(app.kinds(), [CLOSING])


def referral_address(name, email, friend, friend_email):
    quote = lambda v: urllib.parse.quote(v, safe="")
    return (Config.web_base + "/vxzs-refer-a-friend.php?taf1=" + quote(name) + "&taf2=" + quote(email)
            + "&taf3=" + quote("Your Message\r\n") + "&taf4=" + quote(friend) + "&taf5=" + quote(friend_email)
            + "&taf6=" + quote(Config.web_base + "/zi-vava-zozorizoz/"))


class KeyboardTest(ProgramCase):
    """The program by keyboard alone: no pointer moves, no click."""

    def test_whole_session_by_keyboard(self):
        app, main_win = self.start_main()
        run(["xdotool", *app.focus(main_win)], env=self.xenv)
        time.sleep(0.3)
        # The picture has the focus as the window opens, with a dotted frame
        # just inside its sunken border.
        x, y, w, h = screen_rect(main_win, MainWindow.PICTURE)
        shot = self.screenshot("keyboard-main")
        frame_row = shot.share(x + 4, y + 3, w - 8, 1, lambda r, g, b: min(r, g, b) > 200)
        self.assertGreater(frame_row, 0.3, "the focused picture should show a focus frame")

        app.keys(main_win, "Return")
        reading = app.wait_for(READING, timeout=20)
        app.keys(reading, "Return")  # the focus starts on Back
        main_win = app.wait_for(MAIN)
        app.wait_destroyed(reading, "reading window, closed by Return on Back,")

        app.keys(main_win, "space")  # the picture has the focus again
        reading = app.wait_for(READING, timeout=20)
        app.keys(reading, "alt+h", "a")
        about = app.wait_visible([READING, ABOUT], what="Help > About Software by keys")[ABOUT]
        app.keys(about, "Return")
        app.wait_for(READING)
        app.wait_destroyed(about, "About box, closed by Return,")

        app.keys(reading, "Tab", "Return")  # from Back to Exit, pressed
        closing = app.wait_for(CLOSING)

        # The form, filled by typing and Tab from "Exit", which has the focus.
        name = "Zo\u00eb & Co"
        app.keys(closing, "Tab", "Tab")  # Check1, then the name field
        app.type(closing, name)
        app.keys(closing, "Tab", "Tab")  # the submit button, then the e-mail field
        app.type(closing, "zoe@example.org")
        app.keys(closing, "Tab")  # the friend's e-mail field comes before the friend's name
        app.type(closing, "ann.lee@example.net")
        app.keys(closing, "Tab")
        app.type(closing, "Ann Lee")
        app.keys(closing, "shift+Tab", "shift+Tab", "shift+Tab", "Return")  # back to the submit button
        expected = referral_address(name, "zoe@example.org", "Ann Lee", "ann.lee@example.net")
        self.wait_opened([expected], [], what="the form typed and sent with Return on Refer A Friend Now")
        self.assertEqual(app.kinds(), [CLOSING])

        app.keys(closing, "alt+x")
        self.assert_ended(app, "Alt+X on the closing window")

    def test_every_link_by_tab_and_enter_or_space(self):
        p = pages()
        app, main_win = self.start_main()
        # Main window: the picture, then the offer in front, then the banner.
        before = self.opened()
        app.keys(main_win, "Tab", "Return")
        LinksTest.wait_for_one_of(self, [p["cobrand"], p["fullbrand"]], before, "Return on the main window's offer")
        before = self.opened()
        app.keys(main_win, "Tab", "space")
        self.wait_opened([p["home"]], before, what="Space on the main window's banner link")

        app.keys(main_win, "Tab", "Return")  # round to the picture: a reading
        reading = app.wait_for(READING, timeout=20)
        # Reading window: Back, Exit, the co-brand offer, the banner.
        before = self.opened()
        app.keys(reading, "Tab", "Tab", "Return")
        self.wait_opened([p["cobrand"]], before, what="Return on the reading window's offer")
        before = self.opened()
        app.keys(reading, "Tab", "space")
        self.wait_opened([p["home"]], before, what="Space on the reading window's banner link")

        # About box: OK, "Click here for more details", the home page link.
        app.keys(reading, "alt+h", "a")
        about = app.wait_visible([READING, ABOUT])[ABOUT]
        before = self.opened()
        app.keys(about, "Tab", "Return")
        self.wait_opened([p["fullbrand"]], before, what="Return on the About box's \"Click here for more details\"")
        before = self.opened()
        app.keys(about, "Tab", "space")
        self.wait_opened([p["home"]], before, what="Space on the About box's home page link")
        app.keys(about, "Escape")
        app.wait_for(READING)

        # Closing window: the catalogue link comes last, just before "Exit";
        # Return presses the home-page check box.
        app.keys(reading, "Escape")
        closing = app.wait_for(CLOSING)
        before = self.opened()
        app.keys(closing, "shift+Tab", "Return")
        self.wait_opened([p["catalogue"]], before, what="Return on the closing window's catalogue link")
        before = self.opened()
        app.keys(closing, "Tab", "Tab", "Return")
        self.wait_opened([p["home"]], before, what="Return on the closing window's \"Click Here To Visit\"")
        self.assertEqual(app.kinds(), [CLOSING])
        self.assertTrue(app.running())


def stored_meanings():
    """The meanings as the program stores them, read from its source."""
    source = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "engine", "modTessarion.cpp")
    with open(source, encoding="utf-8") as f:
        text = f.read()
    unescape = lambda v: re.sub(r"\\(.)", r"\1", v)
    return {key: unescape(value) for key, value in re.findall(r'\{"(\d-\d)",\s*"((?:[^"\\]|\\.)*)"\}', text)}


class ClipboardTest(ProgramCase):

    def test_ctrl_c_copies_the_reading(self):
        if shutil.which("xclip") is None:
            self.fail("xclip is needed to read the clipboard (scripts/setup.sh installs it)")
        meanings = stored_meanings()
        self.assertEqual(len(meanings), 49, "the meanings should be read from the engine's table")
        app, main_win = self.start_main()
        reading = self.read(app, main_win)
        app.keys(reading, "ctrl+c")
        copied = ""
        deadline = time.monotonic() + 10
        while time.monotonic() < deadline:
            result = clipboard_text(self.xenv)
            copied = result.stdout
            if result.returncode == 0 and copied:
                break
            time.sleep(0.2)
        pair, _, meaning = copied.partition("\n")
        match = re.fullmatch(r"(Blank|[1-6])-(Blank|[1-6])", pair)
        self.assertTrue(match, f"the clipboard should start with the pair; it holds {copied!r}")
        key = "-".join("0" if half == "Blank" else half for half in match.groups())
        self.assertEqual(meaning, meanings[key], f"after the pair and a line break, the meaning of {key} as stored")
        self.assertEqual(app.kinds(), [READING], "copying should change nothing on the screen")

    def test_copy_outlives_the_program_with_a_clipboard_manager(self):
        if shutil.which("xclip") is None:
            self.fail("xclip is needed to read the clipboard (scripts/setup.sh installs it)")
        has_xlib = subprocess.run([DEBIAN_PYTHON, "-c", "import Xlib"], capture_output=True).returncode == 0
        if not has_xlib:
            self.fail("python3-xlib is needed for the clipboard manager stand-in (scripts/setup.sh installs it)")
        record = os.path.join(self.root, "saved-clipboard")
        script = os.path.join(os.path.dirname(os.path.abspath(__file__)), "clipboard_manager.py")
        with open(os.path.join(self.root, "clipboard-manager.log"), "w") as log:
            manager = subprocess.Popen([DEBIAN_PYTHON, script, record], env=self.env, stdout=subprocess.PIPE,
                                       stderr=log, text=True)
        self.addCleanup(self.stop, manager)
        self.assertEqual(manager.stdout.readline().strip(), "ready", "the clipboard manager stand-in should start")

        app, main_win = self.start_main()
        reading = self.read(app, main_win)
        app.keys(reading, "ctrl+c")
        # The program owns the clipboard once the copy is made.
        deadline = time.monotonic() + 10
        copied = ""
        while time.monotonic() < deadline and not copied:
            copied = clipboard_text(self.xenv).stdout
        self.assertRegex(copied, r"^(Blank|[1-6])-(Blank|[1-6])\n", "the reading should be on the clipboard")
        app.keys(reading, "Escape")
        closing = app.wait_for(CLOSING)
        app.click_centre(closing, *ClosingWindow.EXIT)
        self.assert_ended(app, "Exit on the closing window")

        self.assertTrue(os.path.exists(record), "at exit the program should hand the clipboard to the manager")
        with open(record, encoding="utf-8") as f:
            self.assertEqual(f.read(), copied, "the manager should have saved the copied reading")
        after = clipboard_text(self.xenv)
        self.assertEqual(after.stdout, copied, f"after exit the clipboard should still hold the reading "
                                               f"({after.stderr.strip()})")

    @staticmethod
    def stop(process):
        process.stdout.close()
        end_process(process)


DEBIAN_PYTHON = "/usr/bin/python3"
BUS_LAUNCHER = "/usr/libexec/at-spi-bus-launcher"


class AccessibilityBusTest(ProgramCase):
    """What a screen reader finds, through the desktop's real accessibility bus."""

    def client(self, *args, timeout=30):
        script = os.path.join(os.path.dirname(os.path.abspath(__file__)), "atspi_client.py")
        env = dict(self.env, DBUS_SESSION_BUS_ADDRESS=self.bus_address)
        return subprocess.run([DEBIAN_PYTHON, script, *args], env=env, capture_output=True, text=True,
                              timeout=timeout)

    def test_screen_reader_presses_draw_a_reading(self):
        for tool in ("dbus-run-session", BUS_LAUNCHER, DEBIAN_PYTHON):
            if shutil.which(tool) is None:
                self.skipTest(f"the accessibility bus cannot start here: {tool} is missing")
        # A private session bus for this test, open until the test ends.
        bus, self.bus_address = start_session_bus(self.env, self.root, timeout=10)
        self.addCleanup(bus.stop)
        if not self.bus_address:
            self.skipTest("the accessibility bus cannot start here: dbus-run-session gave no session bus")
        woken = self.client("wake")
        if woken.returncode == 3:
            self.skipTest("the accessibility bus cannot start here: " + woken.stderr.strip())
        self.assertEqual(woken.returncode, 0, f"the accessibility client failed: {woken.stderr}")

        app = self.start(env={"DBUS_SESSION_BUS_ADDRESS": self.bus_address, "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1"})
        main_win = app.wait_for(MAIN)
        run(["xdotool", *app.focus(main_win)], env=self.xenv)
        pressed = self.client("press", "ZIVavaZozorizoz", "Draw a reading", "push button")
        self.assertEqual(pressed.returncode, 0, f"pressing \"Draw a reading\" through AT-SPI: {pressed.stderr}")
        button = json.loads(pressed.stdout.splitlines()[-1])
        self.assertEqual(button["description"], "Click on the above Image when you are ready")
        self.assertTrue(button["focusable"] and button["focused"], f"the picture should have the focus: {button}")

        reading = app.wait_for(READING, timeout=20)
        self.assertTrue(reading)
        tree = self.client("tree", "ZIVavaZozorizoz")
        self.assertEqual(tree.returncode, 0, tree.stderr)
        shown = [n for n in map(json.loads, tree.stdout.splitlines()) if n["showing"]]
        halves = [n["name"] for n in shown if n["role"] == "image"]
        self.assertEqual(len(halves), 2, f"two images, the halves, should be shown: {shown}")
        words = ["Blank", "One", "Two", "Three", "Four", "Five", "Six"]
        self.assertTrue(set(halves) <= set(words), f"each half should be named by its value: {halves}")
        pair = "-".join("Blank" if h == "Blank" else str(words.index(h)) for h in halves)
        self.assertIn(pair, [n["name"] for n in shown if n["role"] == "label"], "the pair should be read as text")
        links = [n for n in shown if n["role"] == "link"]
        self.assertEqual(len(links), 2, f"the banner and the co-brand offer should be the links shown: {links}")
        self.assertTrue(all(n["actions"][:1] == ["Press"] and n["focusable"] for n in links), links)


class FrozenBusTest(ProgramCase):
    """A session bus whose daemon is stopped or hung takes connections and
    never answers; the toolkit would wait on it for minutes before the first
    window. Here a socket that nobody serves stands in for it."""

    def test_main_window_comes_although_the_session_bus_never_answers(self):
        frozen = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        self.addCleanup(frozen.close)
        path = os.path.join(self.root, "frozen-bus")
        frozen.bind(path)
        frozen.listen(64)
        hidden = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        self.addCleanup(hidden.close)
        name = f"vx-frozen-bus-{os.getpid()}-{id(self)}"
        hidden.bind("\0" + name)
        hidden.listen(64)
        addresses = {
            "a socket in a folder": f"unix:path={path}",
            "after an address where nothing listens, an abstract socket":
                f"unix:path={os.path.join(self.root, 'nothing-here')};unix:abstract={name},guid=0123",
        }
        for what, address in addresses.items():
            with self.subTest(what):
                self.kill_all()
                started = time.monotonic()
                app = self.start(env={"DBUS_SESSION_BUS_ADDRESS": address})
                app.wait_for(MAIN, timeout=30)
                took = time.monotonic() - started
                self.assertLess(took, 5, f"the main window came after {took:.1f} s with a bus that never answers")


DATE_FORMATS = ("%d %b %Y", "%m/%d/%y", "%m/%d/%Y", "%d/%m/%Y", "%d/%m/%y", "%Y-%m-%d", "%d.%m.%Y", "%d.%m.%y")


class UpdateReminderTest(ProgramCase):

    def stored_dates(self):
        """The dates that the settings files hold, decoded."""
        found = []
        for path, content in self.settings_files().items():
            self.assertNotIn(b"Duration", content, f"{path} should hold the key name only in its encoded form")
            for line in content.decode("utf-8").splitlines():
                if "=" not in line:
                    continue
                text = decode_setting(line.split("=", 1)[1])
                for fmt in DATE_FORMATS:
                    try:
                        found.append(datetime.datetime.strptime(text, fmt).date())
                        break
                    except ValueError:
                        pass
                else:
                    self.fail(f"{path} holds {line!r}, which decodes to {text!r}, not a date")
        return found

    def test_reminder_after_fifteen_days(self):
        today = datetime.date.today()
        later = today + datetime.timedelta(days=15)

        first, _ = self.start_main(fake_time=f"{today} 12:00:00")
        self.assertEqual(self.stored_dates(), [today], "the first start should store its date")
        first.kill()
        self.assertEqual(self.opened(), [], "the first start should open nothing")

        second = self.start(fake_time=f"{later} 12:00:00")
        box = second.wait_for(MESSAGE_BOX)  # before, and without, the main window
        self.screenshot("update-reminder")
        second.keys(box, "Return")  # Yes is the default answer
        second.wait_for(MAIN)
        self.wait_opened([pages()["download"]], [], what="Yes to the update reminder")
        self.assertEqual(self.stored_dates(), [later], "answering the reminder should store the day's date")
        second.kill()

        # A start on the day of the last reminder asks nothing: the main window comes alone.
        self.start_main(fake_time=f"{later} 13:00:00")
        self.assertEqual(self.stored_dates(), [later])
        self.assertEqual(self.opened(), [pages()["download"]], "no further page should be opened")


class NoDisplayTest(unittest.TestCase):

    def test_without_display_one_line_and_status_1(self):
        number = next(n for n in range(150, 400)
                      if not os.path.exists(f"/tmp/.X11-unix/X{n}") and not os.path.exists(f"/tmp/.X{n}-lock"))
        with tempfile.TemporaryDirectory(prefix="vx-e2e-") as root:
            runtime = os.path.join(root, "runtime")
            os.mkdir(runtime, 0o700)
            env = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "HOME": root, "DISPLAY": f":{number}",
                   "XDG_CONFIG_HOME": os.path.join(root, "config"), "XDG_RUNTIME_DIR": runtime,
                   "LANG": "C.UTF-8"}
            result = subprocess.run([Config.exe], env=env, cwd=root, capture_output=True, text=True, timeout=60)
            self.assertEqual(result.returncode, 1,
                             f"exit status without a display (negative: killed by a signal); stderr: {result.stderr!r}")
            lines = result.stderr.splitlines()
            self.assertEqual(len(lines), 1, f"standard error should hold one line; it holds: {result.stderr!r}")
            self.assertIn("display", lines[0].lower(), "the line should say that no display could be opened")
            cores = [n for n in os.listdir(root) if n.startswith("core")]
            self.assertEqual(cores, [], "no core file should be left")


if __name__ == "__main__":
    sys.exit(main())
