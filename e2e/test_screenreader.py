"""The real program under a real screen reader: Orca listens on the desktop's accessibility
bus, the keyboard alone drives the program (real key presses through the X server), and the
tests read what Orca says from its log."""

import re
import unittest

import harness
import kavextest
import screenreader
from harness import MENU_ORDER, result_texts, texts, wait_for
from kavextest import MENU, ProgramTest, a11y


LUCK = texts("frmLuck")
LUCK_RESULT = result_texts("frmLuck")
SIT = texts("frmSit")
ABOUT = texts("frmAbout")
PRIC = texts("frmpric")

orca = None


def setUpModule():
    global orca
    kavextest.setUpModule()
    try:
        orca = screenreader.Orca(kavextest.desktop).start()
    except BaseException:
        kavextest.tearDownModule()
        raise


def tearDownModule():
    global orca
    if orca:
        orca.stop()
        orca = None
    kavextest.tearDownModule()


def plain(text):
    """A text as speech has it: runs of white space as one space, no final full stop."""
    return re.sub(r"\s+", " ", text).strip().rstrip(".")


# How Orca names a role where its versions differ: a button is a "push button" to Orca 43
# and a "button" to Orca 48.
BUTTON = ("push button", "button")


class SpokenByOrca(ProgramTest):
    start_at_setup = False

    def setUp(self):
        super().setUp()
        self.since = orca.mark()
        self.start_program()
        self.hear_window(MENU["caption"])
        # The menu opens with the focus on the first test's button.
        self.focus_is(MENU["cmdtst1"])

    def press(self, *keys):
        """Presses the keys once Orca has dealt with everything before, as a user who listens."""
        orca.wait_until_quiet()
        self.desktop.key(*keys)

    # What Orca says.

    def hear(self, *texts):
        """Waits for Orca to say one of the texts (one utterance, after the last one heard);
        returns its position."""
        wanted = {plain(text) for text in texts}
        i, _ = orca.wait_for_any(lambda u: plain(u) in wanted, self.since,
                                 "Orca to say \u201c%s\u201d" % "\u201d or \u201c".join(texts))
        self.since = i + 1
        return i

    def hear_focus(self, name, roles):
        """Waits for Orca to say a control's name and role; roles: the ways its versions say
        the role."""
        return self.hear(*["%s %s" % (name, role) for role in roles])

    def hear_start(self, *firsts):
        """Waits for Orca to say one of firsts, alone or at the start of an utterance (Orca 48
        says a window's caption and its text in one, Orca 43 in two); returns the utterance's
        position and the rest of it."""
        firsts = sorted({plain(first) for first in firsts}, key=len, reverse=True)

        def starting(utterance):
            said = plain(utterance)
            return next((first for first in firsts
                         if said == first or said.startswith(first + " ")), None)

        i, said = orca.wait_for_any(starting, self.since, "Orca to say \u201c%s\u201d"
                                    % "\u201d or \u201c".join(firsts))
        self.since = i + 1
        return i, plain(said)[len(starting(said)):].strip()

    def hear_window(self, caption):
        """Waits for Orca to announce a window: by its caption and role as it opens, by its
        caption alone (Orca 48) or with its role (Orca 43) as it becomes active again."""
        return self.hear_start("%s frame" % caption, caption)

    def hear_then(self, first):
        """Waits for Orca to say first; returns what it says right after, in the same
        utterance or in the next one. Something must follow."""
        i, rest = self.hear_start(first)
        return rest or self.next_words(i + 1, 1)[0]

    def next_words(self, start, count):
        """The first count utterances from start, not counting the echo of the keys typed."""
        keys = {"return", "tab", "space", "left shift", "shift"}

        def probe():
            words = [u for u in orca.said(start) if plain(u).strip() not in keys]
            return words[:count] if len(words) >= count else None

        try:
            return [plain(u) for u in wait_for("%d utterances" % count, probe)]
        except AssertionError as error:
            raise AssertionError("%s; Orca said only: %s" % (error, orca.said(start))) from None

    def open_from_menu(self, key):
        """From the menu's first button, Tab to the control and press Enter."""
        steps = MENU_ORDER.index(key)
        if steps:
            self.press(*["Tab"] * steps)
            self.hear_focus(MENU[key], BUTTON)
        self.press("Return")

    def window_opens(self, caption):
        """Waits for Orca to announce the window; returns what it says first, after the
        caption and before anything else. (It goes on with the control that has the focus,
        unless the focus came to it before the window was active, as it may on a slow
        machine: Orca then leaves it out. Either way the window's own text comes first.)"""
        return self.hear_then("%s frame" % caption)

    # The tests.

    def test_questionnaire_says_its_instruction_as_it_opens(self):
        self.open_from_menu("cmdtst1")
        # The window, then its instruction, before the button with the focus.
        self.assertEqual(self.window_opens(LUCK["caption"]), plain(LUCK["Label2"]))

    def test_result_says_its_verdict_as_it_opens(self):
        # One score per band of the happiness test, boundaries where they are, each reached
        # by ticking boxes from the keyboard; the verdicts are in band order.
        table = [
            (0, [], 3),  # nothing ticked
            (80, ["yes4", "yes5", "yes6", "yes7", "yes10", "yes11"], 2),
            (135, ["no2", "yes3", "yes4", "yes5", "yes6", "yes7", "no8", "yes9", "yes10",
                   "yes12"], 1),
            (136, ["yes1", "no2", "yes3", "yes4", "yes5", "yes6", "yes7", "yes9", "yes10",
                   "yes11", "no12"], 0),
        ]
        yes, no = LUCK["Label3"].split()
        questions = [LUCK[key] for key in ["Label1"] + ["Label%d" % k for k in range(4, 15)]]

        def box_name(box):
            k = int(box.lstrip("yesno"))
            return "%s \u2014 %s" % (yes if box.startswith("yes") else no, questions[k - 1])

        for score, ticks, band in table:
            with self.subTest(score=score):
                self.open_from_menu("cmdtst1")
                luck = a11y.window(self.app, LUCK["caption"])
                self.assertEqual(self.window_opens(LUCK["caption"]), plain(LUCK["Label2"]))
                self.focus_is(LUCK["OKButton"])
                # Backwards from "Готов!" through the pairs (the focus order runs "Готов!",
                # "Отмена", yes1, no1, ... no12): a tick on "Да" hides the "Нет" behind;
                # a tick on "Нет" hides the "Да" just ahead, which is waited for.
                pending = 0
                for k in range(12, 0, -1):
                    for box in ["no%d" % k, "yes%d" % k]:
                        if box == "yes%d" % k and "no%d" % k in ticks:
                            continue  # hidden by the tick on its "Нет"
                        pending += 1
                        if box not in ticks:
                            continue
                        self.desktop.key(*["shift+Tab"] * pending)
                        pending = 0
                        self.hear_focus(box_name(box), ["check box not checked"])
                        self.desktop.key("space")
                        self.hear("checked")
                        if box.startswith("no"):
                            other = a11y.control(luck, a11y.CHECK_BOX, box_name("yes%d" % k))
                            wait_for("the other box to hide", lambda: not a11y.showing(other),
                                     timeout=5)
                # On round past "Отмена" to "Готов!" (with nothing ticked, the focus is there).
                if ticks:
                    self.desktop.key(*["shift+Tab"] * (pending + 2))
                self.focus_is(LUCK["OKButton"])
                self.press("Return")
                # The window and its verdict, with no key pressed, before anything else:
                # before "OK", which has the focus.
                self.assertEqual(self.window_opens(LUCK_RESULT["caption"]),
                                 plain(LUCK_RESULT["verdicts"][band]))
                self.focus_is(LUCK_RESULT["OKButton"])
                # "OK" ends the result and the questionnaire; the menu is left, with its
                # first button focused again.
                self.press("Return")
                wait_for("only the menu on screen",
                         lambda: a11y.windows(self.app) == [MENU["caption"]])
                self.give_focus_back(MENU["caption"])
                self.hear_window(MENU["caption"])
                self.focus_is(MENU["cmdtst1"])

    def test_about_box_says_its_text(self):
        self.open_from_menu("Command2")
        said = self.window_opens(ABOUT["caption"])
        for line in [ABOUT["Label1"], ABOUT["Label2"], ABOUT["lblDescription"]]:
            self.assertIn(plain(line), said)

    def test_jokes_viewer_says_each_joke(self):
        jokes = [plain(joke) for joke in harness.jokes(self.program())]
        self.open_from_menu("imgpric")
        first = self.window_opens(PRIC["caption"])
        self.assertIn(first, jokes)
        self.focus_is(PRIC["cmdOK"])
        # To "Следующий": each press says the joke it brings, also the same one again,
        # until another one comes.
        self.press("Tab", "Tab")
        self.hear_focus(PRIC["cmdNextTip"], BUTTON)
        joke = a11y.control(a11y.window(self.app, PRIC["caption"]), a11y.LABEL,
                            PRIC["accessible"]["lblTipText"])
        said = []
        for _ in range(20):
            self.press("Return")
            i, words = orca.wait_for_any(lambda u: any(plain(u).endswith(j) for j in jokes),
                                         self.since, "Orca to say a joke")
            self.since = i + 1
            said.append(next(j for j in jokes if plain(words).endswith(j)))
            # The joke said is the joke on show.
            self.assertEqual(said[-1], plain(joke.description))
            if said[-1] != first:
                break
        self.assertNotEqual(said[-1], first, "20 presses of \u201c%s\u201d brought no other "
                            "joke than \u201c%s\u201d" % (PRIC["cmdNextTip"], first))

    def test_posture_reader_says_each_quality_as_its_box_takes_the_focus(self):
        self.open_from_menu("Command5")
        window = a11y.window(self.app, SIT["caption"])
        self.hear_window(SIT["caption"])
        self.focus_is(SIT["OKButton"])
        heading = a11y.control(window, a11y.LABEL, SIT["a"])
        # The focus goes through the boxes as they stand, left to right and top to bottom.
        for key in ["Label1", "Label3", "Label4", "Label2", "Label5", "Label6", "Label7",
                    "Label8"]:
            self.press("Tab")
            qualities = SIT["qualities"][key]
            self.assertEqual(self.hear_then(SIT[key]), plain(qualities))
            # What the heading shows, as the pointer over the box would have it.
            wait_for("the qualities in the heading", lambda: heading.name == qualities,
                     timeout=5)
        self.press("Tab")
        self.hear_focus(SIT["OKButton"], BUTTON)


if __name__ == "__main__":
    unittest.main()
