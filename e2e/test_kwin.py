"""The real program under KDE Plasma's window manager, KWin 5.27, on X11 and as a Wayland
compositor with its XWayland, in a KDE session with the Breeze Dark colours: every window in its place, in front when wanted, in or out of
the taskbar as designed (test_window_managers.py, whose checks run here). KWin reads from
the Motif hints whether a window may be moved, resized and closed, but not whether it may
be minimised or maximised: it offers to minimise every window. A minimised window comes
back from the taskbar, or by itself when it has no taskbar button.
"""

import os
import shutil
import time
import unittest

import harness
import test_window_managers as managers
from harness import wait_for
from kavextest import a11y, tearDownModule  # noqa: F401
from test_window_managers import MENU

# The Breeze Dark colour scheme, as Plasma writes it into the user's kdeglobals: the
# program's own colours (tst_themes reads the same file) and KWin's title bars.
DARK = os.path.join(harness.SOURCE, "autotests", "fixtures", "themes", "breeze-dark",
                    "kdeglobals")
TITLE_BARS = """
[WM]
activeBackground=49,54,59
activeForeground=252,252,252
inactiveBackground=42,46,50
inactiveForeground=161,169,177
"""


def setUpModule():
    managers.setUpModule()
    config = managers.desktop.env["XDG_CONFIG_HOME"]
    os.makedirs(config, exist_ok=True)
    with open(DARK, encoding="utf-8") as scheme, \
            open(os.path.join(config, "kdeglobals"), "w", encoding="utf-8") as f:
        f.write(scheme.read() + TITLE_BARS)


class OnKWin(managers.OnWindowManager, unittest.TestCase):
    window_manager = "kwin"
    # KWin honours the Motif hints' close and, for a window of fixed size, has nothing to
    # maximise; minimise it offers all the same.
    honoured_actions = ["CLOSE", "MAXIMIZE_HORZ", "MAXIMIZE_VERT"]
    session_env = {"XDG_CURRENT_DESKTOP": "KDE", "XDG_SESSION_DESKTOP": "KDE",
                   "KDE_SESSION_VERSION": "5", "KDE_FULL_SESSION": "true"}

    def test_the_menu_minimised_comes_back_from_the_taskbar(self):
        self.start_program()
        self.app = a11y.application(self.process.pid)
        self.menu = a11y.window(self.app, MENU["caption"])
        menu = self.x_window("frmMain")
        allowed = harness.window_property(managers.desktop, menu, "_NET_WM_ALLOWED_ACTIONS")
        self.assertIn("_NET_WM_ACTION_MINIMIZE", allowed)  # as the documentation says
        managers.desktop.run("xdotool", "windowminimize", menu)
        wait_for("the menu minimised",
                 lambda: harness.wm_state(managers.desktop, menu) == "Iconic")
        time.sleep(0.5)
        self.assertEqual(harness.wm_state(managers.desktop, menu), "Iconic")
        managers.desktop.run("xdotool", "windowactivate", menu)  # its taskbar button
        wait_for("the menu back", lambda: harness.wm_state(managers.desktop, menu) == "Normal")
        self.on_top(menu, "the menu back from the taskbar")


class OnKWinWayland(managers.OnXWayland, OnKWin):
    """KWin as a Wayland compositor on a virtual screen; the program runs on its XWayland.
    Debian's kwin_wayland carries a file capability that an unprivileged namespace refuses
    to execute; a copy of it has none and starts."""

    window_manager = "kwin-wayland"
    session_env = dict(OnKWin.session_env, WAYLAND_DISPLAY="kavex-kwin",
                       XDG_SESSION_TYPE="wayland")

    @classmethod
    def compositor(cls):
        folder = os.path.join(managers.desktop.home, "bin")
        os.makedirs(folder, exist_ok=True)
        copy = os.path.join(folder, "kwin_wayland")  # the name KWin expects to run under
        shutil.copy("/usr/bin/kwin_wayland", copy)  # without its file capability
        return [copy, "--virtual", "--xwayland", "--width", "1280", "--height", "1024",
                "--socket", "kavex-kwin"]


if __name__ == "__main__":
    unittest.main()
