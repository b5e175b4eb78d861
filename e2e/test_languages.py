"""The language the real program speaks, from the locale it is started in. Under an English
locale no window shows or says a Cyrillic letter, but for a user's own jokes; under a Russian
one, or the C locale, every window is in the design's Russian; LANGUAGE picks either."""

import os
import re
import unittest

from harness import menu_table, texts, wait_for
from kavextest import ProgramTest, a11y, setUpModule, tearDownModule  # noqa: F401

CYRILLIC = re.compile("[\u0400-\u04ff]")


def heard(window):
    """All that assistive technology gets from a window: every object's name, description
    and text."""
    said = []
    for item in [window] + a11y.controls(window):
        said += [item.name or "", item.description or ""]
        try:
            text = item.queryText()
            said.append(text.getText(0, text.characterCount))
        except Exception:  # an object with no text
            pass
    return said


class Languages(ProgramTest):
    start_at_setup = False

    def no_cyrillic(self, window, allowed=()):
        for text in heard(window):
            if text not in allowed:
                self.assertIsNone(CYRILLIC.search(text), "\u201c%s\u201d in %s"
                                  % (text, window.name))
        for shown in self.desktop.windows(self.process.pid):
            self.assertIsNone(CYRILLIC.search(shown["name"]), shown["name"])

    def test_english_everywhere(self):
        self.start_program({"LANG": "en_US.UTF-8"}, "en")
        menu = texts("frmMain", "en")
        self.no_cyrillic(self.menu)
        for control, key in menu_table():
            if key is None:
                continue  # the exit button
            with self.subTest(window=key):
                own = texts(key, "en")
                a11y.do(a11y.control(self.menu, a11y.PUSH_BUTTON, menu[control]), "Press")
                window = a11y.window(self.app, own["caption"])
                self.no_cyrillic(window)
                if "result" in own:  # a questionnaire: its result too
                    a11y.do(a11y.control(window, a11y.PUSH_BUTTON, own["OKButton"]), "Press")
                    result = a11y.window(self.app, own["result"]["caption"])
                    self.no_cyrillic(result)
                    closing = a11y.controls(result, a11y.PUSH_BUTTON)
                else:
                    closing = [b for b in a11y.controls(window, a11y.PUSH_BUTTON)
                               if b.name in (own.get("cmdOK"), own.get("OKButton"))]
                self.assertEqual(len(closing), 1)
                a11y.do(closing[0], "Press")
                wait_for("only the menu on screen",
                         lambda: a11y.windows(self.app) == [menu["caption"]])

    def test_a_users_own_jokes_are_read_as_they_are(self):
        own = os.path.join(self.desktop.home, ".local", "share", "kavex", "TIPOFDAY.TXT")
        os.makedirs(os.path.dirname(own), exist_ok=True)
        joke = "Своя шутка, по-русски."
        with open(own, "wb") as f:
            f.write((joke + "\r\n").encode("cp1251"))
        self.addCleanup(os.remove, own)
        self.start_program({"LANG": "en_US.UTF-8"}, "en")
        pric = texts("frmpric", "en")
        a11y.do(a11y.control(self.menu, a11y.PUSH_BUTTON, texts("frmMain", "en")["imgpric"]),
                "Press")
        viewer = a11y.window(self.app, pric["caption"])
        shown = a11y.control(viewer, a11y.LABEL, pric["accessible"]["lblTipText"])
        wait_for("the user's joke", lambda: shown.description == joke, timeout=5)
        self.no_cyrillic(viewer, allowed=(joke,))

    def test_locale_picks_the_language(self):
        cases = [
            ({"LANG": "ru_RU.UTF-8"}, ""),
            ({"LANG": "C.UTF-8"}, ""),
            ({"LANG": "C"}, ""),
            ({"LANG": "de_DE.UTF-8"}, "en"),
            ({"LANG": "C.UTF-8", "LANGUAGE": "en"}, "en"),
            ({"LANG": "en_US.UTF-8", "LANGUAGE": "ru"}, ""),
        ]
        for env, language in cases:
            with self.subTest(env=env):
                self.start_program(env, language)
                luck = texts("frmLuck", language)
                a11y.do(a11y.control(self.menu, a11y.PUSH_BUTTON,
                                     texts("frmMain", language)["cmdtst1"]), "Press")
                window = a11y.window(self.app, luck["caption"])
                a11y.control(window, a11y.LABEL, luck["Label2"])
                self.desktop.end(self.process)


if __name__ == "__main__":
    unittest.main()
