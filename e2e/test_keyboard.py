"""Every window of the real program used by keyboard alone: keys go in through the X server
(xdotool); what the program did is read back through AT-SPI."""

import time
import unittest

import harness
from harness import MENU_ORDER, MENU_QUESTIONNAIRES, OPENED_BY, result_texts, texts, wait_for
from kavextest import MENU, ProgramTest, a11y, setUpModule, tearDownModule  # noqa: F401

# Each questionnaire the menu offers: its menu button and its window.
QUESTIONNAIRES = [(OPENED_BY[form], form) for form in MENU_QUESTIONNAIRES]


def design_order(form, boxes, ok, cancel):
    """The focus order of a questionnaire's definition, by the names AT-SPI shows; the answer
    boxes come to AT-SPI in the order the window makes them: yes1, no1, yes2, ..."""
    names = {"OKButton": ok, "CancelButton": cancel}
    for k in range(len(boxes) // 2):
        names["yes%d" % (k + 1)], names["no%d" % (k + 1)] = boxes[2 * k], boxes[2 * k + 1]
    return [names[control] for control in harness.questionnaire(form)["focusOrder"]]


class KeyboardAlone(ProgramTest):
    def open_from_menu(self, key):
        """From the menu's first button, Tab to the button and press Enter."""
        self.focus_is(MENU["cmdtst1"])
        self.desktop.key(*["Tab"] * MENU_ORDER.index(key))
        self.focus_is(MENU[key])
        self.desktop.key("Return")

    def tab_to(self, order, start, target):
        self.desktop.key(*["Tab"] * ((order.index(target) - order.index(start)) % len(order)))
        self.focus_is(target)

    def test_menu_tab_order(self):
        for key in MENU_ORDER + MENU_ORDER[:1]:
            self.focus_is(MENU[key])
            self.desktop.key("Tab")

    def test_questionnaires_from_menu_to_verdict(self):
        for key, form in QUESTIONNAIRES:
            with self.subTest(form):
                words = texts(form)
                self.open_from_menu(key)
                window = a11y.window(self.app, words["caption"])
                boxes = [box.name for box in a11y.controls(window, a11y.CHECK_BOX)]
                self.assertEqual(len(boxes), 2 * harness.questionnaire(form)["pairs"])
                ok, cancel = words["OKButton"], words["CancelButton"]
                order = design_order(form, boxes, ok, cancel)

                # Round the whole focus order once.
                for name in order + order[:1]:
                    self.focus_is(name)
                    self.desktop.key("Tab")
                self.desktop.key("shift+Tab")
                self.focus_is(order[0])

                # Space ticks the first "Да"; its "Нет" goes, and Tab passes it by.
                self.tab_to(order, order[0], boxes[0])
                self.desktop.key("space")
                first = a11y.control(window, a11y.CHECK_BOX, boxes[0])
                other = a11y.control(window, a11y.CHECK_BOX, boxes[1])
                wait_for("the tick", lambda: a11y.has(first, a11y.pyatspi.STATE_CHECKED))
                wait_for("the other box to hide", lambda: not a11y.showing(other))
                order.remove(boxes[1])
                # Enter on a box presses no button.
                self.desktop.key("Return")
                time.sleep(0.3)
                self.assertEqual(a11y.windows(self.app),
                                 sorted([MENU["caption"], words["caption"]]))
                self.tab_to(order, boxes[0], ok)

                # Enter presses "Готов!"; the result opens with the focus on its button,
                # and Enter closes it.
                self.desktop.key("Return")
                result = a11y.window(self.app, result_texts(form)["caption"])
                wait_for("the questionnaire to hide", lambda: not a11y.showing(window))
                close = a11y.controls(result, a11y.PUSH_BUTTON)
                self.assertEqual(len(close), 1)
                self.focus_is(close[0].name)
                verdicts = [label.name for label in a11y.controls(result, a11y.LABEL)
                            if a11y.showing(label) and label.name]
                self.assertTrue(set(verdicts) & set(result_texts(form)["verdicts"]),
                                "no verdict among %s" % verdicts)
                self.desktop.key("Return")
                wait_for("only the menu on screen",
                         lambda: a11y.windows(self.app) == [MENU["caption"]])
                self.give_focus_back(MENU["caption"])
                # Back to the first button for the next test.
                self.desktop.key(*["Tab"] * ((len(MENU_ORDER) - MENU_ORDER.index(key))
                                             % len(MENU_ORDER)))

    def test_escape_presses_cancel_of_the_happiness_test_only(self):
        self.open_from_menu("cmdtst2")
        nerves = a11y.window(self.app, texts("frmNerv")["caption"])
        self.focus_is(texts("frmNerv")["OKButton"])
        self.desktop.key("Escape")
        self.focus_is(texts("frmNerv")["OKButton"])
        self.assertTrue(a11y.showing(nerves))
        # Space presses the focused "Отмена" just as Enter would.
        self.desktop.key("Tab", "space")
        wait_for("the questionnaire to hide", lambda: not a11y.showing(nerves))

        self.give_focus_back(MENU["caption"])
        self.desktop.key("shift+Tab")
        self.focus_is(MENU["cmdtst1"])
        self.desktop.key("Return")
        luck = a11y.window(self.app, texts("frmLuck")["caption"])
        self.desktop.key("Escape")
        wait_for("the questionnaire to hide", lambda: not a11y.showing(luck))

    def test_posture_reader_and_about_box(self):
        sit = texts("frmSit")
        self.open_from_menu("Command5")
        window = a11y.window(self.app, sit["caption"])
        self.focus_is(sit["OKButton"])
        # The posture boxes follow "Выход", in the order they stand; each shows its
        # qualities in the heading as it takes the focus.
        heading = a11y.control(window, a11y.LABEL, sit["a"])
        for key in ["Label1", "Label3", "Label4", "Label2", "Label5", "Label6", "Label7",
                    "Label8"]:
            self.desktop.key("Tab")
            self.focus_is(sit[key])
            wait_for("the qualities of %s" % key,
                     lambda: heading.name == sit["qualities"][key], timeout=5)
        self.desktop.key("Tab")
        self.focus_is(sit["OKButton"])
        self.desktop.key("space")
        wait_for("the posture reader to hide", lambda: not a11y.showing(window))

        self.give_focus_back(MENU["caption"])
        about = texts("frmAbout")
        self.desktop.key(*["Tab"] * (MENU_ORDER.index("Command2") - MENU_ORDER.index("Command5")
                                     + len(MENU_ORDER)))
        self.focus_is(MENU["Command2"])
        for close in ["Escape", "Return"]:  # its one button is default and cancel
            self.desktop.key("space")
            a11y.window(self.app, about["caption"])
            self.focus_is(about["cmdOK"])
            self.desktop.key(close)
            wait_for("the about box to close",
                     lambda: a11y.windows(self.app) == [MENU["caption"]])
            self.give_focus_back(MENU["caption"])
            self.focus_is(MENU["Command2"])

    def test_jokes_viewer(self):
        pric = texts("frmpric")
        # The menu's picture comes last in the focus order, and Space presses it.
        self.desktop.key("shift+Tab")
        self.focus_is(MENU["imgpric"])
        self.desktop.key("space")
        viewer = a11y.window(self.app, pric["caption"])
        order = [pric["cmdOK"], pric["accessible"]["Picture1"], pric["cmdNextTip"]]
        for name in order + order[:1]:
            self.focus_is(name)
            self.desktop.key("Tab")
        self.focus_is(order[1])
        self.desktop.key("Tab")
        joke = a11y.control(viewer, a11y.LABEL, pric["accessible"]["lblTipText"])
        jokes = harness.jokes(self.program())
        for _ in range(3):  # Enter on "Следующий" shows another joke (perhaps the same)
            self.desktop.key("Return")
            self.focus_is(pric["cmdNextTip"])
            self.assertIn(joke.description, jokes)
        # Enter anywhere else presses the default button "OK", which closes the viewer.
        self.desktop.key("Tab", "Tab")
        self.focus_is(order[1])
        self.desktop.key("Return")
        wait_for("the viewer to close", lambda: a11y.windows(self.app) == [MENU["caption"]])


if __name__ == "__main__":
    unittest.main()
