"""What the end-to-end test modules share: one private desktop per test program, and a
test case that starts the real program on it and ends it afterwards.

A test module takes setUpModule and tearDownModule from here along with ProgramTest.
"""

import unittest

import harness
from harness import texts, wait_for

desktop = None
_a11y_module = None


class _A11y:
    """Stands for the a11y module, which can only be imported once the desktop is up."""

    def __getattr__(self, name):
        if _a11y_module is None:
            raise AssertionError("the desktop is not started")
        return getattr(_a11y_module, name)


a11y = _A11y()


def start_desktop(size):
    """Starts this test program's private desktop and connects the a11y module to it."""
    global desktop, _a11y_module
    desktop = harness.Desktop(size=size).start()
    import a11y as module  # only now: it connects to the bus that start() set up

    _a11y_module = module
    module.require()
    return desktop


def setUpModule():
    # Big enough for every window at twice the size.
    start_desktop("2560x1600")


def tearDownModule():
    global desktop
    if desktop:
        desktop.stop()
        desktop = None


MENU = texts("frmMain")


class ProgramTest(unittest.TestCase):
    """Starts the program for each test, waits for its menu, and ends it afterwards."""

    start_at_setup = True  # or the test calls start_program() itself

    def setUp(self):
        self.desktop = desktop
        if self.start_at_setup:
            self.start_program()

    def start_program(self, env=None, language=None):
        """Starts the program and waits for its menu (in the language, by default the one the
        tests run in); the test ends it, or the clean-up."""
        self.process = desktop.launch([self.program()], env)
        self.addCleanup(desktop.end, self.process)
        try:
            self.app = a11y.application(self.process.pid)
            self.menu = a11y.window(self.app, texts("frmMain", language)["caption"])
        except AssertionError as error:
            raise AssertionError("%s\nprogram %s, its output:\n%s" % (
                error, "running" if self.process.poll() is None else "ended",
                desktop.program_log())) from None

    def program(self):
        return harness.program()

    def menu_button(self, key):
        return a11y.control(self.menu, a11y.PUSH_BUTTON, MENU[key])

    def press_menu_button(self, key):
        a11y.do(self.menu_button(key), "Press")

    def focus_is(self, name):
        """Waits until the control of that name has the keyboard focus."""
        last = []

        def probe():
            control = a11y.focused(self.app)
            last[:] = [control.name if control is not None else None]
            return control is not None and control.name == name

        try:
            wait_for("the focus", probe, timeout=5)
        except AssertionError:
            self.fail("the focus is on \u201c%s\u201d, not on \u201c%s\u201d"
                      % (last[0] if last else None, name))

    def give_focus_back(self, window_name):
        """What a window manager does when the active window goes away: without one (as
        here) nobody does it, so the test does."""
        for w in desktop.windows(self.process.pid):
            if w["name"] == window_name:
                desktop.run("xdotool", "windowfocus", "--sync", w["id"])
                return
        self.fail("no window \u201c%s\u201d on screen" % window_name)
