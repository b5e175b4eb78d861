"""The real program under GNOME's window manager, mutter 43, on X11 and as a Wayland
compositor with its XWayland, in a GNOME session's environment: every window in its place,
in front when wanted, in or out of the taskbar and with the frame buttons of its design, as
under xfwm4 (test_window_managers.py, whose checks run here); and the session's desktop
brings the program no GTK.
"""

import unittest

import harness
import test_window_managers as managers
from kavextest import a11y, tearDownModule  # noqa: F401
from test_window_managers import MENU


def setUpModule():
    managers.setUpModule()


class OnMutter(managers.OnWindowManager, unittest.TestCase):
    window_manager = "mutter"
    # mutter follows the Motif hints: the menu can be neither closed nor minimised nor
    # maximised.
    honoured_actions = ["CLOSE", "MINIMIZE", "MAXIMIZE_HORZ", "MAXIMIZE_VERT"]
    minimises_any_window = False
    menu_in_the_clear = False  # mutter centres it
    session_env = {"XDG_CURRENT_DESKTOP": "GNOME", "XDG_SESSION_DESKTOP": "gnome",
                   "GTK_THEME": "Adwaita:dark"}

    def test_the_session_brings_no_gtk_and_one_accessible_application(self):
        self.start_program()
        self.app = a11y.application(self.process.pid)
        self.menu = a11y.window(self.app, MENU["caption"])
        with open("/proc/%d/maps" % self.process.pid, encoding="utf-8") as maps:
            self.assertNotIn("libgtk-3", maps.read())
        registry = a11y.pyatspi.Registry.getDesktop(0)
        registry.clear_cache()
        ours = [app.name for app in registry
                if app is not None and app.get_process_id() == self.process.pid]
        self.assertEqual(len(ours), 1, ours)


class OnMutterWayland(managers.OnXWayland, OnMutter):
    """mutter as a headless Wayland compositor; the program runs on its XWayland, as it does
    by itself on a Wayland session with an X server."""

    window_manager = "mutter-wayland"
    session_env = dict(OnMutter.session_env, WAYLAND_DISPLAY="kavex-mutter",
                       XDG_SESSION_TYPE="wayland")

    @classmethod
    def compositor(cls):
        return ["mutter", "--wayland", "--headless", "--virtual-monitor", "1280x1024",
                "--wayland-display", "kavex-mutter", "--sm-disable"]


if __name__ == "__main__":
    unittest.main()
