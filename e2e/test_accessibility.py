"""The real program under a screen reader's eyes: everything through AT-SPI, the pointer
through the X server."""

import unittest

import harness
from harness import result_texts, texts, wait_for
from kavextest import MENU, ProgramTest, a11y, setUpModule, tearDownModule  # noqa: F401

LUCK = texts("frmLuck")
LUCK_RESULT = result_texts("frmLuck")
# The happiness test's questions, top to bottom, and the words of its answer columns.
LUCK_QUESTIONS = [LUCK[key] for key in ["Label1"] + ["Label%d" % k for k in range(4, 15)]]
YES, NO = LUCK["Label3"].split()


class QuestionnaireThroughAccessibility(ProgramTest):
    def test_happiness_test_from_menu_to_verdict(self):
        self.press_menu_button("cmdtst1")
        luck = a11y.window(self.app, LUCK["caption"])

        # For each question the answer that scores more: 156 points, the top band.
        answers = [NO, NO, YES, YES, YES, YES, YES, NO, YES, YES, NO, NO]
        for question, answer in zip(LUCK_QUESTIONS, answers):
            a11y.do(a11y.control(luck, a11y.CHECK_BOX, "%s \u2014 %s" % (answer, question)),
                    "Toggle")
        # The polling timer hides the other box of every answered pair.
        for question, answer in zip(LUCK_QUESTIONS, answers):
            ticked = a11y.control(luck, a11y.CHECK_BOX, "%s \u2014 %s" % (answer, question))
            other = a11y.control(luck, a11y.CHECK_BOX,
                                 "%s \u2014 %s" % (NO if answer == YES else YES, question))
            self.assertTrue(a11y.has(ticked, a11y.pyatspi.STATE_CHECKED), ticked.name)
            wait_for("the other box of \u201c%s\u201d to hide" % question,
                     lambda: not a11y.showing(other), timeout=5)

        a11y.do(a11y.control(luck, a11y.PUSH_BUTTON, LUCK["OKButton"]), "Press")
        result = a11y.window(self.app, LUCK_RESULT["caption"])
        wait_for("the questionnaire to hide", lambda: not a11y.showing(luck))
        verdicts = [label.name for label in a11y.controls(result, a11y.LABEL)
                    if a11y.showing(label)]
        self.assertEqual(verdicts, [LUCK_RESULT["verdicts"][0]])

        # "OK" ends both the result and the questionnaire; the menu is left.
        a11y.do(a11y.control(result, a11y.PUSH_BUTTON, LUCK_RESULT["OKButton"]), "Press")
        wait_for("only the menu on screen",
                 lambda: a11y.windows(self.app) == [MENU["caption"]])

    def test_a_click_on_the_verdict_leaves_enter_to_ok(self):
        # Real clicks and a drag that selects some of the verdict, then Enter: it still
        # presses "OK", which closes the result and the questionnaire.
        self.press_menu_button("cmdtst1")
        luck = a11y.window(self.app, LUCK["caption"])
        a11y.do(a11y.control(luck, a11y.PUSH_BUTTON, LUCK["OKButton"]), "Press")
        result = a11y.window(self.app, LUCK_RESULT["caption"])
        self.focus_is(LUCK_RESULT["OKButton"])
        verdict = [label for label in a11y.controls(result, a11y.LABEL)
                   if a11y.showing(label) and label.name in LUCK_RESULT["verdicts"]]
        self.assertEqual(len(verdict), 1)
        x, y, w, _ = a11y.extents(verdict[0])
        self.desktop.run("xdotool", "mousemove", str(x + 10), str(y + 8), "click", "1",
                         "mousedown", "1", "mousemove", str(x + w // 2), str(y + 8),
                         "mouseup", "1")
        self.desktop.key("Return")
        wait_for("only the menu on screen",
                 lambda: a11y.windows(self.app) == [MENU["caption"]], timeout=5)

    def test_every_control_says_what_it_is(self):
        # The menu: every button by its caption, with its hover text as its description.
        self.assertEqual(self.menu.name, MENU["caption"])
        for key, description in MENU["hover"].items():
            button = a11y.control(self.menu, a11y.PUSH_BUTTON, MENU[key])
            self.assertEqual(button.description, description)
        a11y.control(self.menu, a11y.PUSH_BUTTON, MENU["imgpric"])

        self.press_menu_button("cmdtst1")
        luck = a11y.window(self.app, LUCK["caption"])
        boxes = [box.name for box in a11y.controls(luck, a11y.CHECK_BOX)]
        expected = []
        for question in LUCK_QUESTIONS:
            a11y.control(luck, a11y.LABEL, question)
            expected += ["%s \u2014 %s" % (YES, question), "%s \u2014 %s" % (NO, question)]
        self.assertEqual(boxes, expected)
        for key in ["OKButton", "CancelButton"]:
            a11y.control(luck, a11y.PUSH_BUTTON, LUCK[key])
        # Nothing on screen is nameless.
        for window in [self.menu, luck]:
            for control in a11y.controls(window):
                if a11y.showing(control):
                    self.assertTrue(control.name.strip(), "a nameless %s in \u201c%s\u201d"
                                    % (control.getRoleName(), window.name))

    def test_windows_are_frames(self):
        # A screen reader announces a window by its caption when it is a frame.
        self.assertEqual(self.menu.getRole(), a11y.FRAME)
        self.press_menu_button("Command2")
        about = a11y.window(self.app, texts("frmAbout")["caption"])
        self.assertEqual(about.getRole(), a11y.FRAME)


class HoverHelpWithThePointer(ProgramTest):
    def test_pointer_over_buttons_shows_their_descriptions(self):
        hint = a11y.control(self.menu, a11y.LABEL, MENU["hint"])
        left, top, width, _ = a11y.extents(self.menu)
        for key, description in MENU["hover"].items():
            button = a11y.control(self.menu, a11y.PUSH_BUTTON, MENU[key])
            x, y, w, h = a11y.extents(button)
            self.desktop.run("xdotool", "mousemove", str(x + w // 2), str(y + h // 2))
            wait_for("the description of \u201c%s\u201d" % MENU[key],
                     lambda: hint.name == description, timeout=5)
            # Onto the bare background: the hint comes back.
            self.desktop.run("xdotool", "mousemove", str(left + 10), str(top + 200))
            wait_for("the hint after leaving \u201c%s\u201d" % MENU[key],
                     lambda: hint.name == MENU["hint"], timeout=5)


class JokesViewer(ProgramTest):
    def test_jokes_come_from_the_file_beside_the_program(self):
        self.press_menu_button_picture()
        viewer = a11y.window(self.app, texts("frmpric")["caption"])
        joke = a11y.control(viewer, a11y.LABEL, texts("frmpric")["accessible"]["lblTipText"])
        text = joke.description
        jokes = harness.jokes(harness.program())
        self.assertIn(text, jokes)

    def press_menu_button_picture(self):
        a11y.do(a11y.control(self.menu, a11y.PUSH_BUTTON, MENU["imgpric"]), "Press")


if __name__ == "__main__":
    unittest.main()
