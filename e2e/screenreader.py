"""A real screen reader, Orca, on a harness.Desktop, and what it says.

Orca runs with its own settings in the desktop's private home: speech on, but with no speech
server, so that nothing is played and no speech daemon is started, while Orca still goes
through everything it would say and writes each utterance to its debug log ("SPEECH OUTPUT:
'...'"). The log goes to a pseudo-terminal, which Orca writes line by line (a file it would
buffer), and a thread here reads it as it comes.
"""

import collections
import json
import os
import re
import shutil
import subprocess
import threading
import time
import tty

import harness

# One debug record: a time stamp, then the message, which may run over several lines.
_RECORD = re.compile(r"^\d\d:\d\d:\d\d\.\d+ - ")
# An utterance: its text, then (for some) the voice, and the voice's settings.
_SPEECH = re.compile(r"SPEECH OUTPUT: '(.*)'(?: voice=\S+)?\s*\{.*\}\s*$", re.S)


# Orca runs this file from its settings folder as it starts (orca-customizations.py).
#
# Orca 48 remembers the accessible objects it found dead by hash(), and the hash of an
# object from libatspi is its address in Orca's memory. An object that libatspi makes later
# at the address of one that died (a window opened after another program's or window's end)
# is then taken for dead, and its events, even "window:activate", are dropped until Orca
# clears that memory a minute later: the window opens in silence. Here an object remembered
# as dead is asked once more, as Orca asks every other object, and forgotten if it answers;
# one that is really gone stays dead. The log says when that happened. Orca 43 remembers no
# dead objects and is left as it is.
_CUSTOMIZATIONS = """\
try:
    from orca.ax_object import AXObject
except ImportError:
    AXObject = None

if AXObject is not None and hasattr(AXObject, "KNOWN_DEAD"):
    import gi
    gi.require_version("Atspi", "2.0")
    from gi.repository import Atspi
    from orca import debug

    _remembered_dead = AXObject.object_is_known_dead

    def _known_dead(obj):
        if not _remembered_dead(obj):
            return False
        try:
            Atspi.Accessible.get_name(obj)
        except Exception:
            return True
        AXObject.KNOWN_DEAD.pop(hash(obj), None)
        debug.print_message(debug.LEVEL_INFO, "KAVEX TEST: an object remembered as dead "
                            "answered: a new one at a dead one's address", True)
        return False

    AXObject.object_is_known_dead = staticmethod(_known_dead)
"""


class Orca:
    def __init__(self, desktop):
        self.desktop = desktop
        self.process = None
        self._master = self._slave = None
        self._reader = None
        self._changed = threading.Condition()
        self._utterances = []
        self._log = None
        self._tail = collections.deque(maxlen=20)  # the last lines of the log, for errors
        self._last_line = time.monotonic()  # when Orca last wrote to its log

    def start(self):
        if not shutil.which("orca"):
            raise AssertionError("orca is not installed")
        home = self.desktop.home
        prefs = os.path.join(home, "orca")
        os.makedirs(prefs, exist_ok=True)
        with open(os.path.join(prefs, "user-settings.conf"), "w", encoding="utf-8") as f:
            json.dump({
                # A speech server module that does not exist: Orca speaks to nobody.
                "general": {"enableSpeech": True, "speechServerFactory": "none",
                            "speechFactoryModules": [], "enableBraille": False},
                "profiles": {"default": {"profile": ["Default", "default"],
                                         "pronunciations": {}, "keybindings": {}}},
                "pronunciations": {}, "keybindings": {},
            }, f)
        with open(os.path.join(prefs, "orca-customizations.py"), "w", encoding="utf-8") as f:
            f.write(_CUSTOMIZATIONS)
        self._master, self._slave = os.openpty()
        tty.setraw(self._slave)
        self._log = open(os.path.join(home, "orca.log"), "w", encoding="utf-8")
        argv = ["orca", "--user-prefs", prefs, "--disable", "braille",
                "--disable", "main-window", "--debug-file", os.ttyname(self._slave)]
        # Orca refuses to start while another Orca of the same user runs anywhere on the
        # machine; in a process namespace of its own it sees only itself.
        if shutil.which("unshare") and subprocess.run(
                ["unshare", "--user", "--map-root-user", "--pid", "--fork", "--mount-proc",
                 "true"], capture_output=True).returncode == 0:
            argv = ["unshare", "--user", "--map-root-user", "--pid", "--fork", "--kill-child",
                    "--mount-proc"] + argv
        env = dict(self.desktop.env)
        env["XDG_DATA_HOME"] = os.path.join(home, "data")
        env["GSETTINGS_BACKEND"] = "memory"
        self._reader = threading.Thread(target=self._read, daemon=True)
        self._reader.start()
        self.process = self.desktop._spawn(argv, env)
        try:
            self._wait_until_listening()
        except AssertionError as error:
            tail = "\n".join(self._tail)
            self.stop()
            raise AssertionError("%s; the end of its log:\n%s" % (error, tail)) from None
        return self

    def stop(self):
        if self.process:
            self.desktop.end(self.process)
            self.process = None
        # With no end of the terminal open on Orca's side, reading ours fails: the reader ends.
        if self._slave is not None:
            os.close(self._slave)
            self._slave = None
        if self._reader:
            self._reader.join(5)
            self._reader = None
        if self._master is not None:
            os.close(self._master)
            self._master = None
        if self._log:
            self._log.close()
            self._log = None

    def _read(self):
        pending = b""
        record = None
        while True:
            try:
                chunk = os.read(self._master, 65536)
            except OSError:
                chunk = b""
            if not chunk:
                return
            pending += chunk
            *lines, pending = pending.split(b"\n")
            for raw in lines:
                line = raw.decode("utf-8", "replace").rstrip("\r")
                self._last_line = time.monotonic()
                if self._log:
                    self._log.write(line + "\n")
                self._tail.append(line)
                if _RECORD.match(line):
                    record = line if "SPEECH OUTPUT: '" in line else None
                elif record is not None:
                    record += "\n" + line
                if record is not None:
                    # Complete once the voice's settings close it.
                    match = _SPEECH.search(record)
                    if match:
                        with self._changed:
                            self._utterances.append(match.group(1))
                            self._changed.notify_all()
                        record = None

    # What a screen reader must hear of to follow the program from its first window: each
    # Orca asks the accessibility registry for these when it starts.
    _NEEDED_EVENTS = {"window:activate", "object:statechanged:focused"}

    def _wait_until_listening(self):
        """Waits until Orca listens for what the program will do: it has registered its
        event listeners, those it needs among them, and registers no more (its versions
        log different things as they start, and say something before or after registering).
        The events are those that clients of the desktop's accessibility bus listen for: here,
        before the program starts, Orca's alone."""
        bus = harness.dbus_call(self.desktop.env["DBUS_SESSION_BUS_ADDRESS"], "org.a11y.Bus",
                                "/org/a11y/bus", "org.a11y.Bus", "GetAddress", "(s)")
        seen = {"events": None, "since": 0.0}

        def settled():
            # Named as on the bus ("Object:StateChanged:Focused") or as in the library
            # ("object:state-changed:focused"): both as the latter, without the dash.
            events = {event.lower().replace("-", "").rstrip(":") for _, event in
                      harness.dbus_call(bus, "org.a11y.atspi.Registry",
                                        "/org/a11y/atspi/registry", "org.a11y.atspi.Registry",
                                        "GetRegisteredEvents", "(a(ss))")}
            now = time.monotonic()
            if events != seen["events"]:
                seen.update(events=events, since=now)
                return False
            return self._NEEDED_EVENTS <= events and now - seen["since"] >= 1.0

        try:
            harness.wait_for("Orca to listen for the program's events", settled,
                             interval=0.2, process=self.process)
        except AssertionError as error:
            raise AssertionError("%s; registered: %s" % (error, seen["events"])) from None

    def _wait(self, what, probe, timeout=harness.TIMEOUT):
        deadline = time.monotonic() + timeout
        with self._changed:
            while True:
                value = probe()
                if value:
                    return value
                left = deadline - time.monotonic()
                if left <= 0 or self.process is None or self.process.poll() is not None:
                    raise AssertionError("timed out after %.0f s waiting for %s; Orca said:\n%s"
                                         % (timeout, what, "\n".join(
                                             "  " + u for u in self._utterances[-15:])))
                self._changed.wait(min(left, 0.5))

    def wait_until_quiet(self, quiet=0.5):
        """Waits until Orca has written nothing for quiet seconds, that is, until it has dealt
        with every event so far. On a busy machine Orca may still be on the focus changes of
        keys pressed a while ago when the next window opens; it then takes the window for one
        it already presented and says only its caption. A user hears Orca out before the next
        key; a test that presses keys faster than Orca follows them tests nothing."""
        harness.wait_for("Orca to deal with what happened so far",
                         lambda: time.monotonic() - self._last_line >= quiet)

    def mark(self):
        """Where the next utterance will be: what is said after this point."""
        with self._changed:
            return len(self._utterances)

    def said(self, since=0):
        with self._changed:
            return list(self._utterances[since:])

    def wait_for_any(self, predicate, since=0, what="an utterance"):
        """Waits for the first utterance after since that the predicate accepts; returns its
        position and text."""

        def probe():
            for i in range(since, len(self._utterances)):
                if predicate(self._utterances[i]):
                    return i + 1
            return 0

        i = self._wait(what, probe) - 1
        return i, self._utterances[i]
