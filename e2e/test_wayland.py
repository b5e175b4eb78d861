"""The real program on Wayland: on a headless weston, asked for Wayland, it works through
every window and ends with its exit button; on a Wayland session that also has an X server
(XWayland), it runs on the X server by itself, without a word about platforms.

Controls are pressed and windows watched through AT-SPI, which knows no display server.
"""

import os
import re
import unittest

import harness
import kavextest
from harness import MENU_QUESTIONNAIRES, OPENED_BY, result_texts, texts, wait_for
from kavextest import a11y, tearDownModule  # noqa: F401

desktop = None
WAYLAND_DISPLAY = None

MENU = texts("frmMain")
QUESTIONNAIRES = [(OPENED_BY[form], form) for form in MENU_QUESTIONNAIRES]
# Window, the menu control that opens it, the button that closes it.
OTHERS = [(form, OPENED_BY[form], close)
          for form, close in [("frmSit", "OKButton"), ("frmAbout", "cmdOK"), ("frmpric", "cmdOK")]]


def setUpModule():
    global desktop, WAYLAND_DISPLAY
    desktop = kavextest.start_desktop("1280x1024")
    try:
        _, WAYLAND_DISPLAY = harness.start_weston(desktop)
    except BaseException:
        tearDownModule()
        raise


class OnWayland(unittest.TestCase):
    def launch(self, platform):
        """Starts the program on a Wayland session; QT_QPA_PLATFORM as given (None: unset)."""
        env = dict(desktop.env, WAYLAND_DISPLAY=WAYLAND_DISPLAY, XDG_SESSION_TYPE="wayland")
        # A sanitizer build's options (and its leak suppressions) reach the program too.
        env.update({name: value for name, value in os.environ.items()
                    if name in ("ASAN_OPTIONS", "LSAN_OPTIONS", "UBSAN_OPTIONS")})
        if platform:
            env["QT_QPA_PLATFORM"] = platform
        # This test asks through AT-SPI after windows that may just have closed; Qt's bridge
        # warns of each such question (Qt 6.8 does). What the program says of itself stays.
        env["QT_LOGGING_RULES"] = "qt.accessibility.atspi.warning=false"
        self.log = os.path.join(desktop.home, "program-%s.log" % (platform or "default"))
        with open(self.log, "ab") as log:
            self.process = desktop._spawn([harness.program()], env, stdout=log, stderr=log)
        self.addCleanup(desktop.end, self.process)
        self.app = a11y.application(self.process.pid)

    def output(self):
        with open(self.log, encoding="utf-8", errors="replace") as f:
            return f.read()

    def press(self, window, name):
        a11y.do(a11y.control(window, a11y.PUSH_BUTTON, name), "Press")

    def test_every_window_opens_and_closes_and_exit_ends_it(self):
        self.launch("wayland")
        # The splash first (the window with the program's title), then the menu in its place.
        title = texts("frmSplash")["Label2"]

        def splash():
            for window in self.app:
                if window is not None and a11y.showing(window) and any(
                        label.name == title for label in a11y.controls(window, a11y.LABEL)):
                    return True
            return False

        wait_for("the splash", splash)
        menu = a11y.window(self.app, MENU["caption"])
        wait_for("the splash gone", lambda: a11y.windows(self.app) == [MENU["caption"]])

        for key, form in QUESTIONNAIRES:
            with self.subTest(form):
                words = texts(form)
                self.press(menu, MENU[key])
                window = a11y.window(self.app, words["caption"])
                self.press(window, words["CancelButton"])
                wait_for("%s hidden" % form, lambda: not a11y.showing(window))
                self.press(menu, MENU[key])  # the same window comes back
                window = a11y.window(self.app, words["caption"])
                self.press(window, words["OKButton"])
                result_words = result_texts(form)
                result = a11y.window(self.app, result_words["caption"])
                self.press(result, result_words.get("OKButton") or result_words["Command1"])
                wait_for("only the menu", lambda: a11y.windows(self.app) == [MENU["caption"]])

        for form, key, close in OTHERS:
            with self.subTest(form):
                words = texts(form)
                self.press(menu, MENU[key])
                window = a11y.window(self.app, words["caption"])
                self.press(window, words[close])
                wait_for("only the menu", lambda: a11y.windows(self.app) == [MENU["caption"]])

        self.press(menu, MENU["Command1"])
        self.assertEqual(self.process.wait(harness.TIMEOUT), 0, self.output())
        self.assertNotRegex(self.output(), r"(?i)warning|could not|failed")

    def test_with_an_x_server_beside_it_runs_on_x(self):
        self.launch(None)
        a11y.window(self.app, MENU["caption"])

        def menu_on_x():
            for match in re.finditer(r"^\s+(0x[0-9a-f]+) \"(.*?)\"",
                                     desktop.run("xwininfo", "-root", "-children"), re.M):
                if (match.group(2) == MENU["caption"] and harness.window_property(
                        desktop, match.group(1), "_NET_WM_PID") == [self.process.pid]):
                    return True
            return False

        wait_for("the menu on the X server", menu_on_x)
        self.assertNotRegex(self.output(), r"(?i)platform|wayland|warning")


if __name__ == "__main__":
    unittest.main()
