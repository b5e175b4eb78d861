"""A private desktop for driving the real program: an X server (Xvfb), a D-Bus session
bus and an accessibility (AT-SPI) bus, each started here and ended here.

Every process is started in a session of its own and ended by its process group, so a
failing test leaves nothing behind; should this process die first, the kernel sends its
children SIGTERM (PR_SET_PDEATHSIG).
"""

import ctypes
import functools
import json
import os
import re
import select
import shutil
import signal
import subprocess
import tempfile
import time
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE = os.path.dirname(HERE)
CONTENT = os.path.join(SOURCE, "content")

# What the tests wait for may take a while on a loaded machine; nothing waits forever.
TIMEOUT = float(os.environ.get("KAVEX_E2E_TIMEOUT", "20"))

_libc = ctypes.CDLL("libc.so.6", use_errno=True)
_PR_SET_PDEATHSIG = 1


def _die_with_parent():
    _libc.prctl(_PR_SET_PDEATHSIG, signal.SIGTERM)


def wait_for(what, probe, timeout=TIMEOUT, interval=0.05, process=None):
    """Polls probe() until it returns something true, and returns that. With a process (the
    one the wait is for), fails at once should that process end first."""
    deadline = time.monotonic() + timeout
    while True:
        if process is not None and process.poll() is not None:
            raise AssertionError("gave up waiting for %s: its process ended (exit status %d)"
                                 % (what, process.returncode))
        try:
            value = probe()
        except Exception:  # the object may be gone or not there yet: try again
            value = None
        if value:
            return value
        if time.monotonic() > deadline:
            raise AssertionError("timed out after %.0f s waiting for %s" % (timeout, what))
        time.sleep(interval)


def dbus_call(address, name, path, interface, method, reply, args=None):
    """Calls a method on the bus at address, on a connection of its own; returns the first
    value of the reply (of the type reply). args: the arguments' type and values, if any."""
    from gi.repository import Gio, GLib

    bus = Gio.DBusConnection.new_for_address_sync(
        address, Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT
        | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION, None, None)
    try:
        return bus.call_sync(name, path, interface, method,
                             GLib.Variant(*args) if args else None, GLib.VariantType(reply),
                             Gio.DBusCallFlags.NONE, 2000, None).unpack()[0]
    finally:
        bus.close_sync(None)


# The language the program runs in: KAVEX_E2E_LANGUAGE=en runs it under an English locale,
# with its texts from content/text/en/; by default under C.UTF-8, in the design's Russian,
# with its texts from content/text/.
LANGUAGE = os.environ.get("KAVEX_E2E_LANGUAGE", "")
LOCALES = {"": "C.UTF-8", "en": "en_US.UTF-8"}
LOCALE = LOCALES[LANGUAGE]


def texts(form, language=None):
    """The fixed texts of one window, by its key, as the program has them in a language (by
    default the one it runs in here). A result window (its questionnaire's key and "Res") has
    its texts in its questionnaire's file."""
    language = LANGUAGE if language is None else language
    path = os.path.join(CONTENT, "text", language, form + ".json")
    if form.endswith("Res") and not os.path.exists(path):
        return result_texts(form[:-len("Res")], language)
    with open(path, encoding="utf-8") as f:
        return json.load(f)


def result_texts(questionnaire, language=None):
    """The fixed texts of a questionnaire's result window, kept in the questionnaire's file."""
    return texts(questionnaire, language)["result"]


def menu_table():
    """The main menu's table, as the program builds the menu from it: each control with the
    window it opens (None for the exit button), in focus order. It is the design's, whatever
    the language."""
    return [(row[0], row[1] if len(row) > 1 else None)
            for row in texts("frmMain", "")["menu"]]


# The menu's controls in focus order (the window opens with the focus on the first), the
# control that opens each window, and the questionnaires it offers (the windows whose texts
# hold a result window's), in menu order.
MENU_ORDER = [control for control, _ in menu_table()]
OPENED_BY = {window: control for control, window in menu_table() if window}
MENU_QUESTIONNAIRES = [window for _, window in menu_table() if window and "result" in texts(window)]


@functools.lru_cache(maxsize=None)
def catalogue():
    """The program's questionnaires as their definitions give them, in the order the program
    keeps them: each one's window key, answer pairs, focus order and frame (taskbar button,
    frame buttons, design position in twips or None), and its result window's key and frame.
    Written by kavex-catalogue, built beside the program (KAVEX_CATALOGUE names it)."""
    tool = os.environ.get("KAVEX_CATALOGUE")
    if not tool:
        raise unittest.SkipTest("KAVEX_CATALOGUE names no catalogue tool")
    dump = subprocess.run([tool], check=True, stdout=subprocess.PIPE, timeout=TIMEOUT).stdout
    return json.loads(dump)


def questionnaire(form):
    """One questionnaire of the catalogue, by its window key."""
    return next(entry for entry in catalogue() if entry["key"] == form)


def jokes(program, language=None):
    """The lines of the sample TIPOFDAY.TXT beside a program, for a language (by default the
    one it runs in here), as the jokes viewer reads them."""
    language = LANGUAGE if language is None else language
    path = os.path.join(os.path.dirname(os.path.realpath(shutil.which(program) or program)),
                        language, "TIPOFDAY.TXT")
    with open(path, "rb") as f:
        lines = re.split(r"\r\n|\r", f.read().decode("cp1251"))
    return lines[:-1] if lines and not lines[-1] else lines


def program():
    path = os.environ.get("KAVEX_PROGRAM")
    if not path:
        raise unittest.SkipTest("KAVEX_PROGRAM names no program")
    return path


class Desktop:
    """Xvfb, a session bus and, if asked, the accessibility bus."""

    def __init__(self, accessibility=True, size="1280x1024"):
        self.accessibility = accessibility
        self.size = size
        self.processes = []
        self.home = None
        self.env = None

    def start(self):
        for tool in ["Xvfb", "xdotool", "xwininfo", "dbus-daemon"]:
            if not shutil.which(tool):
                raise AssertionError("%s is not installed" % tool)
        self.home = tempfile.mkdtemp(prefix="kavex-e2e-")
        runtime = os.path.join(self.home, "runtime")
        os.mkdir(runtime, 0o700)
        env = {
            "PATH": os.environ.get("PATH", "/usr/bin:/bin"),
            "LANG": LOCALE,
            # No settings or caches of the user's leak in or out.
            "HOME": self.home,
            "XDG_CONFIG_HOME": os.path.join(self.home, "config"),
            "XDG_CACHE_HOME": os.path.join(self.home, "cache"),
            "XDG_RUNTIME_DIR": runtime,
        }
        try:
            # Xvfb picks a free display itself and writes its number to the pipe.
            read_end, write_end = os.pipe()
            self._spawn(["Xvfb", "-displayfd", str(write_end), "-screen", "0",
                         self.size + "x24", "-nolisten", "tcp",
                         # without it the server resets whenever its last client leaves
                         "-noreset"], env, pass_fds=(write_end,))
            os.close(write_end)
            number = self._read_line(read_end, "Xvfb to start")
            env["DISPLAY"] = ":" + number
            bus = self._spawn(["dbus-daemon", "--session", "--nofork", "--nopidfile",
                               "--print-address=1"], env, stdout=subprocess.PIPE)
            env["DBUS_SESSION_BUS_ADDRESS"] = self._read_line(bus.stdout.fileno(),
                                                              "the session bus")
            if self.accessibility:
                launcher = "/usr/libexec/at-spi-bus-launcher"
                if not os.path.exists(launcher):
                    raise AssertionError("at-spi2-core is not installed")
                self._spawn([launcher, "--launch-immediately"], env)
                # A program started before the bus is there would go without it.
                wait_for("the accessibility bus", lambda: self._bus_has("org.a11y.Bus", env))
                env["QT_LINUX_ACCESSIBILITY_ALWAYS_ON"] = "1"
            else:
                env["QT_LINUX_ACCESSIBILITY_ALWAYS_ON"] = "0"
            self.env = env
            # The accessibility library reads these when it first connects.
            os.environ["DISPLAY"] = env["DISPLAY"]
            os.environ["DBUS_SESSION_BUS_ADDRESS"] = env["DBUS_SESSION_BUS_ADDRESS"]
        except BaseException:
            self.stop()
            raise
        return self

    @staticmethod
    def _bus_has(name, env):
        return dbus_call(env["DBUS_SESSION_BUS_ADDRESS"], "org.freedesktop.DBus",
                         "/org/freedesktop/DBus", "org.freedesktop.DBus", "NameHasOwner",
                         "(b)", ("(s)", (name,)))

    def _read_line(self, fd, what):
        deadline = time.monotonic() + TIMEOUT
        data = b""
        while not data.endswith(b"\n"):
            if time.monotonic() > deadline:
                raise AssertionError("timed out waiting for " + what)
            ready, _, _ = select.select([fd], [], [], 0.2)
            if ready:
                chunk = os.read(fd, 256)
                if not chunk:
                    raise AssertionError(what + " failed")
                data += chunk
        return data.decode().strip()

    def _spawn(self, argv, env, **kwargs):
        kwargs.setdefault("stdout", subprocess.DEVNULL)
        kwargs.setdefault("stderr", subprocess.DEVNULL)
        process = subprocess.Popen(argv, env=env, stdin=subprocess.DEVNULL,
                                   start_new_session=True, preexec_fn=_die_with_parent,
                                   **kwargs)
        self.processes.append(process)
        return process

    def launch(self, argv, extra_env=None):
        """Starts the program on this desktop; returns its process."""
        env = dict(self.env)
        env["QT_QPA_PLATFORM"] = "xcb"
        env.update(extra_env or {})
        log = open(os.path.join(self.home, "program.log"), "ab")
        try:
            return self._spawn(argv, env, stdout=log, stderr=log)
        finally:
            log.close()

    def program_log(self):
        try:
            with open(os.path.join(self.home, "program.log"), encoding="utf-8",
                      errors="replace") as f:
                return f.read()
        except OSError:
            return ""

    def end(self, process):
        """Ends one started process and everything it started."""
        if process.poll() is None:
            try:
                os.killpg(process.pid, signal.SIGTERM)
            except ProcessLookupError:
                pass
            try:
                process.wait(5)
            except subprocess.TimeoutExpired:
                try:
                    os.killpg(process.pid, signal.SIGKILL)
                except ProcessLookupError:
                    pass
                process.wait()
        else:
            # Its children may outlive it in its group.
            try:
                os.killpg(process.pid, signal.SIGKILL)
            except (ProcessLookupError, PermissionError):
                pass
        for stream in (process.stdout, process.stderr):
            if stream:
                stream.close()

    def stop(self):
        for process in reversed(self.processes):
            self.end(process)
        self.processes = []
        if self.home:
            shutil.rmtree(self.home, ignore_errors=True)
            self.home = None

    # X, seen from outside the program.

    def run(self, *argv):
        return subprocess.run(argv, env=self.env, check=True, capture_output=True,
                              text=True, timeout=TIMEOUT).stdout

    def key(self, *keys):
        """Types keys as the keyboard would, into the window that has the focus."""
        for key in keys:
            self.run("xdotool", "key", "--delay", "0", key)
            time.sleep(0.02)

    def windows(self, pid):
        """Every mapped top-level window of a process: {id, name, width, height, x, y}."""
        found = []
        tree = self.run("xwininfo", "-root", "-children")
        for match in re.finditer(r"^\s+(0x[0-9a-f]+) (.*?): \(.*?\)\s+(\d+)x(\d+)\+(-?\d+)\+(-?\d+)",
                                 tree, re.M):
            wid = match.group(1)
            try:
                info = self.run("xwininfo", "-id", wid, "-stats")
                props = self.run("xprop", "-id", wid, "_NET_WM_PID")
            except subprocess.CalledProcessError:
                continue  # gone meanwhile
            if "IsViewable" not in info or not props.strip().endswith(" %d" % pid):
                continue
            name = match.group(2)
            found.append({
                "id": wid,
                "name": name[1:-1] if name.startswith('"') else "",
                "width": int(match.group(3)), "height": int(match.group(4)),
                "x": int(match.group(5)), "y": int(match.group(6)),
            })
        return found

    def screenshot(self, path, window=None):
        self.run("import", "-window", window or "root", path)
        return path

    def colours(self, window):
        """How many colours a window shows: a window that painted nothing has one."""
        return int(self.run("sh", "-c", 'import -window "$0" png:- | convert png:- -format %k info:',
                            window))


# A window manager on the private X server, and what it tells about the windows it manages
# (EWMH and ICCCM properties, read with xprop and xwininfo).

# xfwm4 keeps its settings in xfconf, which its D-Bus session starts on demand: without the
# compositor (nothing here to composite for), with focus-stealing prevention on, as a user
# who does not want new windows to take the keyboard from what they type in.
_XFWM4_SETTINGS = """<?xml version="1.0" encoding="UTF-8"?>
<channel name="xfwm4" version="1.0">
  <property name="general" type="empty">
    <property name="use_compositing" type="bool" value="false"/>
    <property name="prevent_focus_stealing" type="bool" value="true"/>
  </property>
</channel>
"""

WINDOW_MANAGERS = {
    "xfwm4": ["xfwm4", "--sm-client-disable"],
    "openbox": ["openbox", "--sm-disable"],
    "mutter": ["mutter", "--x11", "--replace", "--sm-disable"],
    # Without compositing, so that the root window shows what is on screen.
    "kwin": ["env", "KWIN_COMPOSE=N", "kwin_x11", "--replace"],
}


def start_window_manager(desktop, name):
    """Starts a window manager on the desktop and waits until it manages the screen;
    returns its process (end it with desktop.end)."""
    if not shutil.which(WINDOW_MANAGERS[name][-2 if name == "kwin" else 0]):
        raise AssertionError("%s is not installed" % name)
    if name == "xfwm4":
        folder = os.path.join(desktop.env["XDG_CONFIG_HOME"], "xfce4", "xfconf",
                              "xfce-perchannel-xml")
        os.makedirs(folder, exist_ok=True)
        with open(os.path.join(folder, "xfwm4.xml"), "w", encoding="utf-8") as f:
            f.write(_XFWM4_SETTINGS)
    # What a window manager that ran before left on the root window is not this one's word.
    for stale in ["_NET_SUPPORTING_WM_CHECK", "_NET_CLIENT_LIST", "_NET_CLIENT_LIST_STACKING",
                  "_NET_ACTIVE_WINDOW"]:
        desktop.run("xprop", "-root", "-remove", stale)
    process = desktop._spawn(WINDOW_MANAGERS[name], desktop.env)

    def managing():
        check = root_property(desktop, "_NET_SUPPORTING_WM_CHECK")
        return check and name in desktop.run(
            "xprop", "-id", check[0], "_NET_WM_NAME").lower()

    wait_for("%s to manage the screen" % name, managing, process=process)
    return process


def _ints(text):
    return [int(v, 0) for v in re.findall(r"-?0x[0-9a-f]+|-?\d+", text)]


def window_property(desktop, window, name):
    """A window's property: a list of numbers (windows, cardinals), of atom names, or a
    string; None when the window does not have it."""
    out = desktop.run("xprop", "-id", window, "-notype", name)
    if "not found" in out or "no such atom" in out or "=" not in out and ":" not in out:
        return None
    value = out.split("=", 1)[1] if "=" in out else out.split(":", 1)[1]
    value = value.strip()
    if not value:
        return []
    if value.startswith('"'):
        return value[1:-1]
    if "# " in out:  # windows
        return ["0x%x" % v for v in _ints(out.split("# ", 1)[1])]
    if re.fullmatch(r"[A-Z_][A-Z0-9_]*(, [A-Z_][A-Z0-9_]*)*", value):
        return value.split(", ")
    return _ints(value)


def root_property(desktop, name):
    out = desktop.run("xprop", "-root", "-notype", name)
    if "not found" in out:
        return None
    if "# " in out:
        return ["0x%x" % v for v in _ints(out.split("# ", 1)[1])]
    return out.split("=", 1)[1].strip() if "=" in out else None


def client_origin(desktop, window):
    """Where a window's client area is on the screen."""
    info = desktop.run("xwininfo", "-id", window)
    x = int(re.search(r"Absolute upper-left X:\s+(-?\d+)", info).group(1))
    y = int(re.search(r"Absolute upper-left Y:\s+(-?\d+)", info).group(1))
    return x, y


def wm_state(desktop, window):
    """The ICCCM state the window manager gives a window: Normal, Iconic or None."""
    match = re.search(r"window state: (\w+)", desktop.run("xprop", "-id", window, "WM_STATE"))
    return match.group(1) if match else None


def viewable(desktop, window):
    try:
        return "IsViewable" in desktop.run("xwininfo", "-id", window)
    except subprocess.CalledProcessError:
        return False


# Keys sent straight to a window with XSendEvent, as some input tools do, rather than
# typed through the server (xdotool key without --window, XTEST).
class _XKeyEvent(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong),
                ("send_event", ctypes.c_int), ("display", ctypes.c_void_p),
                ("window", ctypes.c_ulong), ("root", ctypes.c_ulong),
                ("subwindow", ctypes.c_ulong), ("time", ctypes.c_ulong),
                ("x", ctypes.c_int), ("y", ctypes.c_int), ("x_root", ctypes.c_int),
                ("y_root", ctypes.c_int), ("state", ctypes.c_uint),
                ("keycode", ctypes.c_uint), ("same_screen", ctypes.c_int)]


class _XEvent(ctypes.Union):
    _fields_ = [("xkey", _XKeyEvent), ("pad", ctypes.c_long * 24)]


def _xlib():
    x = ctypes.CDLL("libX11.so.6")
    x.XOpenDisplay.restype = ctypes.c_void_p
    x.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x.XStringToKeysym.restype = ctypes.c_ulong
    x.XStringToKeysym.argtypes = [ctypes.c_char_p]
    x.XKeysymToKeycode.restype = ctypes.c_ubyte
    x.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
    x.XDefaultRootWindow.restype = ctypes.c_ulong
    x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
    x.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long,
                             ctypes.POINTER(_XEvent)]
    x.XQueryKeymap.argtypes = [ctypes.c_void_p, ctypes.c_char * 32]
    x.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
    x.XCloseDisplay.argtypes = [ctypes.c_void_p]
    return x


def send_key(desktop, window, key, press=True, release=True):
    """Sends a key's press and/or release event to the window with XSendEvent."""
    x = _xlib()
    display = x.XOpenDisplay(desktop.env["DISPLAY"].encode())
    if not display:
        raise AssertionError("cannot open the display")
    try:
        code = x.XKeysymToKeycode(display, x.XStringToKeysym(key.encode()))
        target = int(window, 0)
        for kind, mask, wanted in ((2, 1 << 0, press), (3, 1 << 1, release)):
            if not wanted:
                continue
            event = _XEvent()
            event.xkey.type = kind  # KeyPress, KeyRelease; masks KeyPressMask, KeyReleaseMask
            event.xkey.display = display
            event.xkey.window = target
            event.xkey.root = x.XDefaultRootWindow(display)
            event.xkey.keycode = code
            event.xkey.same_screen = 1
            x.XSendEvent(display, target, 1, mask, ctypes.byref(event))
        x.XSync(display, 0)
    finally:
        x.XCloseDisplay(display)


def keys_down(desktop):
    """The keycodes that the X server holds down."""
    x = _xlib()
    display = x.XOpenDisplay(desktop.env["DISPLAY"].encode())
    try:
        keymap = (ctypes.c_char * 32)()
        x.XQueryKeymap(display, keymap)
        return [i * 8 + bit for i in range(32) for bit in range(8) if keymap[i][0] >> bit & 1]
    finally:
        x.XCloseDisplay(display)


def start_weston(desktop, socket="kavex-wayland"):
    """Starts a headless Wayland compositor (weston) beside the desktop's X server; returns
    its process and the WAYLAND_DISPLAY to give a program."""
    if not shutil.which("weston"):
        raise AssertionError("weston is not installed")
    process = desktop._spawn(["weston", "--backend=headless-backend.so", "--socket=" + socket,
                              "--idle-time=0"], desktop.env)
    path = os.path.join(desktop.env["XDG_RUNTIME_DIR"], socket)

    wait_for("weston to listen", lambda: os.path.exists(path), process=process)
    return process, socket
