"""Every window at a scale factor of 2 (QT_SCALE_FACTOR=2) is the same design at twice the
size: the window is twice as wide and high on the screen, every control sits where it
sits at scale 1 in the window's own (device-independent) pixels, and the pointer finds the
controls where they are drawn.

With KAVEX_SCREENSHOTS=DIR it also leaves a screenshot of every window at both scales in
DIR (docs/ holds a selection of them).
"""

import os
import unittest

from harness import MENU_QUESTIONNAIRES, OPENED_BY, result_texts, texts, wait_for
from kavextest import MENU, ProgramTest, a11y, setUpModule, tearDownModule  # noqa: F401

QUESTIONNAIRES = [(OPENED_BY[form], form) for form in MENU_QUESTIONNAIRES]
OTHERS = [(OPENED_BY[form], form, close)
          for form, close in [("frmSit", "OKButton"), ("frmAbout", "cmdOK"), ("frmpric", "cmdOK")]]


class TwiceTheSize(ProgramTest):
    start_at_setup = False  # each test starts the program at the scales it needs

    def layout(self, form, window):
        """The window's size on the screen and where each control on it is, relative to it."""
        shown = [w for w in self.desktop.windows(self.process.pid)
                 if w["name"] == window.name]
        self.assertEqual(len(shown), 1, "%s: %s" % (form, shown))
        left, top, _, _ = a11y.extents(window)
        controls = []
        for control in a11y.controls(window):
            if a11y.showing(control):
                x, y, w, h = a11y.extents(control)
                controls.append((control.getRole(), x - left, y - top, w, h))
        shots = os.environ.get("KAVEX_SCREENSHOTS")
        if shots:
            os.makedirs(shots, exist_ok=True)
            self.desktop.screenshot(os.path.join(shots, "%s@%sx.png" % (form, self.scale)),
                                    shown[0]["id"])
        return (shown[0]["width"], shown[0]["height"]), a11y.extents(window)[2:], controls

    def visit_every_window(self):
        layouts = {}
        layouts["frmMain"] = self.layout("frmMain", self.menu)
        for key, form in QUESTIONNAIRES:
            words = texts(form)
            self.press_menu_button(key)
            window = a11y.window(self.app, words["caption"])
            for box in a11y.controls(window, a11y.CHECK_BOX)[::2]:  # every "Да"
                a11y.do(box, "Toggle")
            for box in a11y.controls(window, a11y.CHECK_BOX)[1::2]:
                wait_for("the \u201cНет\u201d boxes to hide", lambda: not a11y.showing(box))
            layouts[form] = self.layout(form, window)
            a11y.do(a11y.control(window, a11y.PUSH_BUTTON, words["OKButton"]), "Press")
            result = a11y.window(self.app, result_texts(form)["caption"])
            layouts[form + "Res"] = self.layout(form + "Res", result)
            a11y.do(a11y.controls(result, a11y.PUSH_BUTTON)[0], "Press")
            wait_for("the result to close", lambda: a11y.windows(self.app) == [MENU["caption"]])
        for key, form, close in OTHERS:
            words = texts(form)
            self.press_menu_button(key)
            window = a11y.window(self.app, words["caption"])
            layouts[form] = self.layout(form, window)
            a11y.do(a11y.control(window, a11y.PUSH_BUTTON, words[close]), "Press")
            wait_for("the window to close", lambda: a11y.windows(self.app) == [MENU["caption"]])
        return layouts

    def test_scale_two_is_the_same_design_twice_the_size(self):
        seen = {}
        for scale in ["1", "2"]:
            self.scale = scale
            self.start_program({"QT_SCALE_FACTOR": scale})
            seen[scale] = self.visit_every_window()
            self.desktop.end(self.process)
        self.assertEqual(sorted(seen["1"]), sorted(seen["2"]))
        for form, (screen1, logical1, controls1) in seen["1"].items():
            screen2, logical2, controls2 = seen["2"][form]
            with self.subTest(form):
                self.assertEqual(screen1, tuple(logical1))
                self.assertEqual(screen2, (2 * screen1[0], 2 * screen1[1]))
                self.assertEqual(logical2, logical1)
                self.assertEqual(controls2, controls1)

    def test_pointer_finds_the_controls_at_scale_two(self):
        self.scale = "2"
        self.start_program({"QT_SCALE_FACTOR": "2"})
        hint = a11y.control(self.menu, a11y.LABEL, MENU["hint"])
        shown = [w for w in self.desktop.windows(self.process.pid)
                 if w["name"] == MENU["caption"]][0]
        left, top, _, _ = a11y.extents(self.menu)
        for key in ["cmdtst1", "Command6", "Command1"]:
            x, y, w, h = a11y.extents(self.menu_button(key))
            # Device-independent pixels on the window, twice as many on the screen.
            self.desktop.run("xdotool", "mousemove",
                             str(shown["x"] + 2 * (x - left + w // 2)),
                             str(shown["y"] + 2 * (y - top + h // 2)))
            wait_for("the description of %s" % key,
                     lambda: hint.name == MENU["hover"][key], timeout=5)


if __name__ == "__main__":
    unittest.main()
