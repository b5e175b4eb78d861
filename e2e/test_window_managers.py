"""The real program under real window managers (xfwm4, openbox) on a private X server, as a
user of those desktops has it: every window comes to the front when it is wanted, sits where
its design puts it, is in the taskbar or out of it as designed, and no way of hiding a window
loses it.

The user's clicks go in through the X server (xdotool), at controls found through AT-SPI;
what the window manager made of the windows is read from their EWMH and ICCCM properties.
Set KAVEX_SCREENSHOTS to a folder to keep pictures of the stacking checks.
"""

import os
import subprocess
import time
import unittest

import harness
import kavextest
from harness import MENU_QUESTIONNAIRES, OPENED_BY, result_texts, texts, wait_for
from kavextest import a11y, tearDownModule  # noqa: F401

desktop = None


def setUpModule():
    global desktop
    desktop = kavextest.start_desktop("1280x1024")


MENU = texts("frmMain")

# The program's own windows, as their designs have them: whether a window has a taskbar
# button, a control box, a minimise and a maximise button, and where its client area's top
# left corner goes, in twips from the screen's (None: the system or the screen's centre
# places it). The splash has no frame, so no frame buttons.
OWN_WINDOWS = {
    "frmSplash": (False, None, None, None, None),
    "frmMain": (True, False, False, False, None),
    "frmSit": (False, True, False, False, (2760, 3750)),
    "frmAbout": (False, True, False, False, (2340, 1935)),
    "frmpric": (True, True, False, False, (2370, 2400)),
}


def windows():
    """Every window of the program: its own, and each questionnaire's two as its definition
    says."""
    table = dict(OWN_WINDOWS)
    for entry in harness.catalogue():
        for window in (entry, entry["result"]):
            place = tuple(window["position"]) if window["position"] else None
            table[window["key"]] = (window["taskbar"], window["controlBox"],
                                    window["minButton"], window["maxButton"], place)
    return table

QUESTIONNAIRES = MENU_QUESTIONNAIRES

# _MOTIF_WM_HINTS: flags, functions, decorations.
MWM_HINTS_FUNCTIONS, MWM_HINTS_DECORATIONS = 1, 2
MWM_FUNC_ALL, MWM_FUNC_MINIMIZE, MWM_FUNC_MAXIMIZE, MWM_FUNC_CLOSE = 1, 8, 16, 32
MWM_DECOR_ALL, MWM_DECOR_MENU, MWM_DECOR_MINIMIZE, MWM_DECOR_MAXIMIZE = 1, 16, 32, 64


class OnWindowManager:
    """What every window manager is tested for; a subclass names the window manager."""

    window_manager = None
    # What the window manager takes away when the hints say the window has no such button.
    honoured_actions = []
    # What the desktop's session sets in the program's environment.
    session_env = {}
    # Whether it minimises a window whose hints offer no minimise when asked to
    # (WM_CHANGE_STATE, as a taskbar or xdotool asks).
    minimises_any_window = True
    # Whether the menu stays clear of the windows it opens, so that clicks reach its
    # buttons; a window manager that centres the menu covers it with them, and the test
    # presses its buttons through AT-SPI instead.
    menu_in_the_clear = True
    # Whether a picture of the root window shows the windows (not so on XWayland).
    root_shows_windows = True

    @classmethod
    def setUpClass(cls):
        cls.wm = harness.start_window_manager(desktop, cls.window_manager)

    @classmethod
    def tearDownClass(cls):
        desktop.end(cls.wm)

    # The program and its windows.

    def start_program(self):
        self.process = desktop.launch([harness.program()], self.session_env)
        self.held = set()  # keys pressed through the server and not released there
        self.addCleanup(self.release_keys)
        self.addCleanup(desktop.end, self.process)
        self.seen = {}  # form -> X window, for every window the test has seen
        self.owners = {}  # X window -> _NET_WM_PID

    def fail_with_log(self, error):
        raise AssertionError("%s\nprogram %s, its output:\n%s" % (
            error, "running" if self.process.poll() is None else "ended",
            desktop.program_log())) from None

    def clients(self):
        """The program's windows that the window manager manages, bottom to top."""
        stacking = harness.root_property(desktop, "_NET_CLIENT_LIST_STACKING") or []
        # xfwm4 lists a window in the stacking order only once it has restacked something.
        managed = harness.root_property(desktop, "_NET_CLIENT_LIST") or []
        ours = []
        for window in [w for w in managed if w not in stacking] + stacking:
            if window not in self.owners:
                try:
                    self.owners[window] = harness.window_property(desktop, window, "_NET_WM_PID")
                except subprocess.CalledProcessError:
                    continue  # gone meanwhile
            if self.owners[window] == [self.process.pid]:
                ours.append(window)
        return ours

    def x_window(self, form, caption=None):
        """The managed, viewable X window of that caption; remembered as the form's."""
        caption = texts(form).get("caption") if caption is None else caption

        def probe():
            for window in self.clients():
                if (harness.window_property(desktop, window, "_NET_WM_NAME") == caption
                        and harness.viewable(desktop, window)):
                    return window
            return None

        try:
            window = wait_for("the window %s on screen" % form, probe)
        except AssertionError as error:
            self.fail_with_log(error)
        self.seen[form] = window
        return window

    def accessible(self, form):
        return a11y.window(self.app, texts(form)["caption"])

    def click(self, accessible):
        """Clicks the middle of a control, as the user would."""
        x, y, width, height = a11y.extents(accessible)
        desktop.run("xdotool", "mousemove", str(x + width // 2), str(y + height // 2),
                    "click", "1")

    def click_menu(self, key):
        if self.menu_in_the_clear:
            self.click(a11y.control(self.menu, a11y.PUSH_BUTTON, MENU[key]))
        else:
            self.press_menu(key)

    def press_menu(self, key):
        a11y.do(a11y.control(self.menu, a11y.PUSH_BUTTON, MENU[key]), "Press")

    def press(self, form, key):
        """Presses a window's button through AT-SPI, wherever the window is."""
        words = texts(form)
        a11y.do(a11y.control(self.accessible(form), a11y.PUSH_BUTTON, words[key]), "Press")

    def gone(self, window, what):
        wait_for(what, lambda: not harness.viewable(desktop, window))

    def on_top(self, window, what):
        """Waits until the window is the topmost of the program's, and active."""
        try:
            wait_for(what, lambda: self.clients()[-1:] == [window] and harness.root_property(
                desktop, "_NET_ACTIVE_WINDOW")[:1] == [window], timeout=5)
        except AssertionError:
            names = [harness.window_property(desktop, w, "_NET_WM_NAME") for w in self.clients()]
            self.fail("%s: the stacking from the bottom is %s, the active window %s, not %s"
                      % (what, names, harness.root_property(desktop, "_NET_ACTIVE_WINDOW"),
                         window))

    def release_keys(self):
        while self.held:
            desktop.run("xdotool", "keyup", self.held.pop())
        self.assertEqual(harness.keys_down(desktop), [])

    def screenshot(self, name):
        folder = os.environ.get("KAVEX_SCREENSHOTS")
        if folder and self.root_shows_windows:
            os.makedirs(folder, exist_ok=True)
            desktop.screenshot(os.path.join(folder, "%s-%s.png" % (self.window_manager, name)))

    # What each window must be.

    def check_window(self, form, window, when):
        taskbar, box, minimise, maximise, place = windows()[form]
        state = harness.window_property(desktop, window, "_NET_WM_STATE") or []
        for flag in ["_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_SKIP_PAGER"]:
            if taskbar:
                self.assertNotIn(flag, state, "%s %s" % (form, when))
            else:
                self.assertIn(flag, state, "%s %s" % (form, when))
        self.assertIsNone(harness.window_property(desktop, window, "WM_TRANSIENT_FOR"),
                          "%s is transient for a window" % form)
        if box is not None:
            # Both fields of the Motif hints name the frame's buttons: a close box but on
            # the menu, minimise and maximise only where the design has them (the nerves
            # test's result).
            flags, functions, decorations = harness.window_property(
                desktop, window, "_MOTIF_WM_HINTS")[:3]
            self.assertTrue(flags & MWM_HINTS_FUNCTIONS and flags & MWM_HINTS_DECORATIONS, form)
            self.assertFalse(functions & MWM_FUNC_ALL or decorations & MWM_DECOR_ALL, form)
            self.assertEqual((bool(functions & MWM_FUNC_CLOSE), bool(decorations & MWM_DECOR_MENU)),
                             (box, box), form)
            for function, decoration, shown in [(MWM_FUNC_MINIMIZE, MWM_DECOR_MINIMIZE, minimise),
                                                (MWM_FUNC_MAXIMIZE, MWM_DECOR_MAXIMIZE, maximise)]:
                self.assertEqual((bool(functions & function), bool(decorations & decoration)),
                                 (shown, shown), form)
        if place:
            # A window manager may still be animating it there.
            expected = (place[0] // 15, place[1] // 15)
            try:
                wait_for("the window in place",
                         lambda: harness.client_origin(desktop, window) == expected, timeout=5)
            except AssertionError:
                self.assertEqual(harness.client_origin(desktop, window), expected,
                                 "the client area of %s %s" % (form, when))

    def visible_point(self, window):
        """A point on the menu's hint label (its largest) that no other window covers."""
        labels = a11y.controls(self.menu, a11y.LABEL)
        x, y, width, height = max((a11y.extents(label) for label in labels),
                                  key=lambda box: box[2] * box[3])
        covers = []
        for other in self.clients():
            if other == window or not harness.viewable(desktop, other):
                continue
            left, top = harness.client_origin(desktop, other)
            size = desktop.run("xwininfo", "-id", other)
            w = int(size.split("Width: ")[1].split()[0])
            h = int(size.split("Height: ")[1].split()[0])
            frame = harness.window_property(desktop, other, "_NET_FRAME_EXTENTS") or [0] * 4
            covers.append((left - frame[0], top - frame[2], left + w + frame[1],
                           top + h + frame[3]))
        for py in range(y + 5, y + height - 5, 10):
            for px in range(x + 5, x + width - 5, 10):
                if not any(l <= px < r and t <= py < b for l, t, r, b in covers):
                    return px, py
        return None

    def pixel(self, window, x, y):
        """The colour of a point of a window's client area, as (red, green, blue)."""
        out = desktop.run("import", "-window", window, "-crop", "1x1+%d+%d" % (x, y),
                          "-depth", "8", "txt:-")
        value = out.split("#", 2)[-1][:6]
        return tuple(int(value[i:i + 2], 16) for i in (0, 2, 4))

    def frame_shot(self, window, name):
        """Keeps a picture of a window with its frame, when KAVEX_SCREENSHOTS names a folder."""
        folder = os.environ.get("KAVEX_SCREENSHOTS")
        if not folder or not self.root_shows_windows:
            return
        os.makedirs(folder, exist_ok=True)
        left, top = harness.client_origin(desktop, window)
        size = desktop.run("xwininfo", "-id", window)
        width = int(size.split("Width: ")[1].split()[0])
        height = int(size.split("Height: ")[1].split()[0])
        frame = harness.window_property(desktop, window, "_NET_FRAME_EXTENTS") or [0] * 4
        desktop.run("import", "-window", "root", "-crop", "%dx%d+%d+%d" % (
            width + frame[0] + frame[1], height + frame[2] + frame[3], left - frame[0],
            top - frame[2]), "+repage",
            os.path.join(folder, "%s-%s.png" % (self.window_manager, name)))

    # The tests.

    def test_the_design_colours_whatever_the_desktop(self):
        """The menu and the jokes viewer in the design's light grey, the viewer's picture
        box white, whatever the session's colours."""
        self.start_program()
        self.app = a11y.application(self.process.pid)
        self.menu = a11y.window(self.app, MENU["caption"])
        menu = self.x_window("frmMain")
        grey, white = (239, 239, 239), (255, 255, 255)
        # (Each read while its window is on top: a covered part is not drawn.)
        self.on_top(menu, "the menu")
        wait_for("the menu in the design's grey", lambda: self.pixel(menu, 10, 60) == grey,
                 timeout=5)
        self.press_menu("imgpric")
        viewer = self.x_window("frmpric")
        self.on_top(viewer, "the jokes viewer opened")
        checks = [(viewer, (300, 150), grey), (viewer, (108, 176), white)]

        def drawn():
            for window, (x, y), _ in checks:
                yield self.pixel(window, x, y)

        try:
            wait_for("the design's colours",
                     lambda: list(drawn()) == [colour for _, _, colour in checks], timeout=5)
        except AssertionError:
            self.assertEqual(list(drawn()), [colour for _, _, colour in checks])
        self.frame_shot(viewer, "jokes")
        self.press("frmpric", "cmdOK")
        self.gone(viewer, "the jokes viewer closed")
        desktop.run("xdotool", "windowactivate", menu)
        self.on_top(menu, "the menu alone")
        time.sleep(0.5)  # a frame's redraw as it becomes active
        self.frame_shot(menu, "menu")

    def test_every_window_reachable_placed_and_out_of_the_taskbar_as_designed(self):
        self.start_program()
        try:
            splash = wait_for("the splash", lambda: self.clients()[:1])[0]
        except AssertionError as error:
            self.fail_with_log(error)
        self.check_window("frmSplash", splash, "")
        self.app = a11y.application(self.process.pid)
        self.menu = a11y.window(self.app, MENU["caption"])
        menu = self.x_window("frmMain")
        self.check_window("frmMain", menu, "")

        # The menu has no control box: its hints offer no close, minimise or maximise
        # button (check_window), and a window manager that follows them offers none either.
        allowed = harness.window_property(desktop, menu, "_NET_WM_ALLOWED_ACTIONS") or []
        for action in self.honoured_actions:
            self.assertNotIn("_NET_WM_ACTION_" + action, allowed)

        # Each questionnaire where its design puts it, again after "Отмена", and its result.
        for form in QUESTIONNAIRES:
            with self.subTest(form):
                self.click_menu(OPENED_BY[form])
                window = self.x_window(form)
                self.check_window(form, window, "on its first show")
                self.on_top(window, "%s opened" % form)
                self.press(form, "CancelButton")
                self.gone(window, "%s to hide" % form)
                self.click_menu(OPENED_BY[form])
                window = self.x_window(form)
                self.check_window(form, window, "shown again")
                self.on_top(window, "%s shown again" % form)
                self.press(form, "OKButton")
                result = self.x_window(form + "Res", result_texts(form)["caption"])
                self.check_window(form + "Res", result, "")
                self.on_top(result, "the result of %s" % form)
                words = result_texts(form)
                close = words.get("OKButton") or words["Command1"]
                a11y.do(a11y.control(a11y.window(self.app, words["caption"]), a11y.PUSH_BUTTON,
                                     close), "Press")
                self.gone(result, "the result window to close")

        # The posture reader the same way; the about box, once shut, opens afresh.
        self.click_menu("Command5")
        sit = self.x_window("frmSit")
        self.check_window("frmSit", sit, "on its first show")
        self.press("frmSit", "OKButton")
        self.gone(sit, "the posture reader to hide")
        self.click_menu("Command5")
        sit = self.x_window("frmSit")
        self.check_window("frmSit", sit, "shown again")
        for occasion in ["on its first show", "opened afresh"]:
            self.click_menu("Command2")
            about = self.x_window("frmAbout")
            self.check_window("frmAbout", about, occasion)
            self.on_top(about, "the about box opened")
            if occasion == "on its first show":
                self.press("frmAbout", "cmdOK")
                self.gone(about, "the about box to close")
        self.click_menu("cmdtst1")
        luck = self.x_window("frmLuck")
        self.on_top(luck, "the happiness test opened over the rest")

        # The menu comes to the front over all of them, from the taskbar ...
        desktop.run("xdotool", "windowactivate", menu)
        self.on_top(menu, "the menu activated from the taskbar")
        # ... and when the user clicks a part of it that shows.
        if self.menu_in_the_clear:
            desktop.run("xdotool", "windowactivate", about)
            self.on_top(about, "the about box activated")
            point = self.visible_point(menu)
            self.assertIsNotNone(point, "no part of the menu's hint shows")
            desktop.run("xdotool", "mousemove", str(point[0]), str(point[1]), "click", "1")
            self.on_top(menu, "the menu clicked")
        self.screenshot("menu-in-front")

        # The jokes viewer, opened last, is on top, active and painted.
        self.click(a11y.control(self.menu, a11y.PUSH_BUTTON, MENU["imgpric"]))
        viewer = self.x_window("frmpric")
        self.check_window("frmpric", viewer, "on its first show")
        self.on_top(viewer, "the jokes viewer opened last")
        wait_for("the jokes viewer painted", lambda: desktop.colours(viewer) > 2)
        self.screenshot("jokes-on-top")

        # Every window the test met was what its design says.
        self.assertEqual(len(self.seen), len(windows()) - 1)  # every one but the splash
        a11y.do(a11y.control(self.menu, a11y.PUSH_BUTTON, MENU["Command1"]), "Press")
        self.assertEqual(self.process.wait(harness.TIMEOUT), 0)

    def test_no_minimised_window_is_lost(self):
        self.start_program()
        self.app = a11y.application(self.process.pid)
        self.menu = a11y.window(self.app, MENU["caption"])
        # A window out of the taskbar, minimised by a frame button its design does not have
        # (as KWin and openbox offer), comes back by itself, on top.
        # (The menu's buttons are pressed through AT-SPI: a window that came back may cover
        # them.)
        for form in ["frmLuck", "frmSit", "frmAbout"]:
            with self.subTest(form):
                self.press_menu(OPENED_BY[form])
                window = self.x_window(form)
                self.check_window(form, window, "on its first show")
                desktop.run("xdotool", "windowminimize", window)
                wait_for("%s back" % form, lambda: harness.wm_state(desktop, window) == "Normal"
                         and harness.viewable(desktop, window))
                self.on_top(window, "%s back from a minimise" % form)
                self.check_window(form, window, "back from the minimised state")
        # One with a taskbar button stays minimised until it is wanted: from the menu here.
        self.press_menu("imgpric")
        viewer = self.x_window("frmpric")
        if self.minimises_any_window:
            desktop.run("xdotool", "windowminimize", viewer)
            wait_for("the jokes viewer minimised",
                     lambda: harness.wm_state(desktop, viewer) == "Iconic")
            time.sleep(0.5)
            self.assertEqual(harness.wm_state(desktop, viewer), "Iconic")
            self.press_menu("imgpric")
            wait_for("the jokes viewer back",
                     lambda: harness.wm_state(desktop, viewer) == "Normal")
            self.on_top(viewer, "the jokes viewer shown from the menu")
        # A covered window comes to the front and takes the keyboard.
        luck = self.seen["frmLuck"]
        self.click_menu("cmdtst1")
        self.on_top(luck, "the happiness test shown from under the others")


class OnXWayland:
    """Mixed in before a window manager's test case: its Wayland compositor (compositor(),
    the command) runs headless beside the X server, and the program on the compositor's
    XWayland, as it does by itself in a Wayland session; the checks are the same, made on
    XWayland's display. A picture of XWayland's root window shows no windows."""

    root_shows_windows = False

    @classmethod
    def setUpClass(cls):
        cls.saved_env = dict(desktop.env)
        cls.display = None
        # Only what the session's programs see: no KDE session variables for the compositor
        # itself (kwin_wayland 6.3 fails at start with both KDE_FULL_SESSION and
        # KDE_SESSION_VERSION set).
        cls.wm = desktop._spawn(cls.compositor(), desktop.env)
        runtime = desktop.env["XDG_RUNTIME_DIR"]

        def children():
            """The compositor's own processes: XWayland among them, once it runs."""
            return subprocess.run(["pgrep", "-P", str(cls.wm.pid)], capture_output=True,
                                  text=True).stdout.split()

        def display():
            """The X display the compositor took: the one whose lock names it."""
            ours = {str(cls.wm.pid)} | set(children())
            numbers = []
            for name in os.listdir("/tmp/.X11-unix"):
                try:
                    with open("/tmp/.%s-lock" % name, encoding="ascii") as f:
                        if f.read().strip() in ours:
                            numbers.append(int(name[1:]))
                except (OSError, ValueError):
                    continue
            return ":%d" % min(numbers) if numbers else None

        def authority():
            """Where the compositor keeps XWayland's cookie, once it has written it."""
            for child in children():
                try:
                    with open("/proc/%s/cmdline" % child, "rb") as f:
                        argv = [a.decode() for a in f.read().split(b"\0")]
                except OSError:
                    continue
                if argv[0].endswith("Xwayland") and "-auth" in argv:
                    return argv[argv.index("-auth") + 1]
            for name in sorted(os.listdir(runtime)):
                if name.startswith(".mutter-Xwaylandauth.") or name.startswith("xauth_"):
                    return os.path.join(runtime, name)
            return None

        def accepts_a_client():
            """Whether an X client gets through: a compositor may start XWayland only when
            the first one connects (KWin 6 does), and may then take a while."""
            env = dict(desktop.env, DISPLAY=cls.display)
            auth = authority()
            if auth:
                env["XAUTHORITY"] = auth
            try:
                subprocess.run(["xdpyinfo"], env=env, capture_output=True, check=True,
                               timeout=10)
            except (subprocess.CalledProcessError, subprocess.TimeoutExpired):
                return None
            return auth or True

        try:
            cls.display = wait_for("%s's X display" % cls.window_manager, display,
                                   process=cls.wm)
            auth = wait_for("%s's XWayland to accept a client" % cls.window_manager,
                            accepts_a_client, process=cls.wm)
            desktop.env["DISPLAY"] = cls.display
            if auth is not True:
                desktop.env["XAUTHORITY"] = auth
                os.environ["XAUTHORITY"] = auth  # for the test's own X connections
            wait_for("%s managing XWayland" % cls.window_manager,
                     lambda: harness.root_property(desktop, "_NET_SUPPORTING_WM_CHECK"),
                     process=cls.wm)
        except BaseException:
            cls.tearDownClass()
            raise

    @classmethod
    def tearDownClass(cls):
        desktop.end(cls.wm)
        desktop.env.clear()
        desktop.env.update(cls.saved_env)
        os.environ.pop("XAUTHORITY", None)
        # An ended compositor may leave the locks and sockets of its X displays (XWayland's
        # and the next) behind.
        if not cls.display:
            return
        for number in (int(cls.display[1:]), int(cls.display[1:]) + 1):
            lock = "/tmp/.X%d-lock" % number
            try:
                with open(lock, encoding="ascii") as f:
                    os.kill(int(f.read().strip()), 0)
                continue  # a live server's
            except ProcessLookupError:
                pass
            except (OSError, ValueError):
                continue
            for path in [lock, "/tmp/.X11-unix/X%d" % number]:
                if os.path.exists(path):
                    os.remove(path)


class OnXfwm4(OnWindowManager, unittest.TestCase):
    window_manager = "xfwm4"
    honoured_actions = ["MINIMIZE", "MAXIMIZE_HORZ", "MAXIMIZE_VERT"]

    # Keys sent straight to a window (XSendEvent) that hide it: the window comes back when
    # shown again after a while, whatever else the keys did. Some input tools press the key
    # through the server (XTEST) and then send only its release, which the server never
    # sees: the key stays down and repeats into whatever window has the focus.
    HIDING_KEYS = [
        ("frmLuck", "Escape"),  # "Отмена", the cancel button
        ("frmNerv", "Return"),  # "Готов!", which has the focus on opening
        ("frmSit", "Return"),  # "Выход"
    ]

    def test_windows_hidden_by_sent_keys_come_back(self):
        self.start_program()
        self.app = a11y.application(self.process.pid)
        self.menu = a11y.window(self.app, MENU["caption"])
        for pressed_through_server in [False, True]:
            for form, key in self.HIDING_KEYS:
                with self.subTest(form=form, key=key, pressed_through_server=pressed_through_server):
                    self.click_menu(OPENED_BY[form])
                    window = self.x_window(form)
                    self.on_top(window, "%s opened" % form)
                    if pressed_through_server:
                        desktop.run("xdotool", "keydown", key)
                        self.held.add(key)
                        harness.send_key(desktop, window, key, press=False)
                    else:
                        harness.send_key(desktop, window, key)
                    self.gone(window, "%s hidden by %s" % (form, key))
                    # Longer than the key takes to repeat and than any delayed clean-up.
                    time.sleep(1)
                    result = None
                    if form == "frmNerv":
                        result = self.x_window("frmNervRes", result_texts("frmNerv")["caption"])
                    self.click_menu(OPENED_BY[form])
                    window = self.x_window(form)
                    self.on_top(window, "%s shown again" % form)
                    time.sleep(1)
                    self.assertTrue(harness.viewable(desktop, window), "%s went again" % form)
                    if result:
                        self.assertTrue(harness.viewable(desktop, result),
                                        "the result window went")
                    self.release_keys()
                    if result:
                        self.press("frmNervRes", "Command1")
                        self.gone(result, "the result window to close")
                    self.press(form, "CancelButton" if form != "frmSit" else "OKButton")
                    self.gone(window, "%s hidden" % form)


class OnOpenbox(OnWindowManager, unittest.TestCase):
    # Openbox reads from the hints only whether a window has a title bar at all: it offers
    # to minimise and close every window, the menu too (which stays in the taskbar).
    window_manager = "openbox"


if __name__ == "__main__":
    unittest.main()
