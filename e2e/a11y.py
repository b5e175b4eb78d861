"""The program as assistive technology sees it, through AT-SPI (pyatspi).

Import only after harness.Desktop.start(): the accessibility library finds its bus from
the environment that start() sets up.
"""

import harness
from harness import wait_for

try:
    import pyatspi
except ImportError:  # pragma: no cover - reported as a failure by the tests
    pyatspi = None

# The roles of the controls looked for, as AT-SPI's constants. Their names are for people and
# change between releases (libatspi 2.46 calls a button "push button", 2.56 "button").
PUSH_BUTTON = pyatspi.ROLE_PUSH_BUTTON if pyatspi else None
CHECK_BOX = pyatspi.ROLE_CHECK_BOX if pyatspi else None
LABEL = pyatspi.ROLE_LABEL if pyatspi else None
FRAME = pyatspi.ROLE_FRAME if pyatspi else None


def require():
    if pyatspi is None:
        raise AssertionError("python3-pyatspi is not installed (run with Debian's python3)")


def application(pid):
    """The program's accessible application, once it is on the bus."""
    require()

    seen = []

    def probe():
        desktop = pyatspi.Registry.getDesktop(0)
        desktop.clear_cache()  # ask the registry, not what this side last heard
        seen[:] = [(app.name, app.get_process_id()) for app in desktop if app is not None]
        for app in desktop:
            if app is not None and app.get_process_id() == pid:
                return app
        return None

    try:
        return wait_for("the program (pid %d) on the accessibility bus" % pid, probe)
    except AssertionError as error:
        raise AssertionError("%s; on the bus: %s" % (error, seen)) from None


def has(accessible, state):
    return accessible.getState().contains(state)


def showing(accessible):
    return has(accessible, pyatspi.STATE_SHOWING)


def window(app, name, timeout=harness.TIMEOUT):
    """The program's window of that caption, once it is on screen."""

    def probe():
        for w in app:
            if w is not None and w.name == name and showing(w):
                return w
        return None

    return wait_for("the window \u201c%s\u201d" % name, probe, timeout)


def windows(app):
    """The captions of the windows on screen."""
    return sorted(w.name for w in app if w is not None and showing(w))


def controls(parent, role=None):
    """Every control under parent, or those of one role (one of the constants above)."""
    found = []
    for child in parent:
        if child is None:
            continue
        if role is None or child.getRole() == role:
            found.append(child)
        found.extend(controls(child, role))
    return found


def control(parent, role, name):
    """The one control of that role and name; fails if there is none or more than one."""
    matches = [c for c in controls(parent, role) if c.name == name]
    if len(matches) != 1:
        raise AssertionError("%d controls (%s) named \u201c%s\u201d in \u201c%s\u201d"
                             % (len(matches), role, name, parent.name))
    return matches[0]


def actions(accessible):
    action = accessible.queryAction()
    return [action.getName(i) for i in range(action.nActions)]


def do(accessible, name):
    """Runs one of the control's actions ("Press", "Toggle") as a screen reader would."""
    action = accessible.queryAction()
    names = actions(accessible)
    if name not in names:
        raise AssertionError("\u201c%s\u201d has no action %s, only %s"
                             % (accessible.name, name, names))
    action.doAction(names.index(name))


def extents(accessible):
    """Left, top, width and height on the screen, in the screen's pixels."""
    box = accessible.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return box.x, box.y, box.width, box.height


def focused(app):
    """The control that has the keyboard focus, or None."""
    for w in app:
        if w is None or not has(w, pyatspi.STATE_ACTIVE):
            continue
        for c in controls(w):
            if has(c, pyatspi.STATE_FOCUSED):
                return c
    return None
