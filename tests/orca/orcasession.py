"""The real screen reader, headless, for tests that assert what a blind player hears.

A test is a function of an OrcaSession. run(test) gives it, for this run alone: a private X
server (Xvfb), a private session bus with the accessibility bus (AT-SPI), speech-dispatcher
speaking through its dummy voice into ALSA's null device (no sound card needed), and Orca with
a settings folder and a home of its own, so that it never reads the user's. The test launches
the program under test (any command: the Qt window, a browser with the page), presses keys
with xdotool and waits for Orca's words, read from the "SPEECH OUTPUT" lines of Orca's debug
log as Orca writes them.

Every wait is for an event (a line of the log, a file appearing) and gives up within seconds;
a failure prints the whole transcript, the keys pressed among the words spoken.
"""
import os
import pty
import re
import select
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import traceback
import tty

# How long one expected thing may take to come. Orca answers a key in a fraction of a second;
# a loaded machine may take a few seconds.
WAIT = float(os.environ.get("PLINKETS_ORCA_WAIT", "10"))
# Orca's start, its first words included, is slower: it loads its scripts and settings.
START_WAIT = float(os.environ.get("PLINKETS_ORCA_START_WAIT", "30"))

# The words, then the voice (its name, its settings) that Orca added to the line.
SPOKEN = re.compile(r"SPEECH OUTPUT: '(.*?)'(?: voice=\w+)?\s*(?:[\[{].*)?$")
# Orca's note of each key press and release that the toolkit passed it.
KEY_EVENT = re.compile(r"PROCESS \w*KEY_(?:PRESSED|RELEASED)_EVENT")
INSIDE = "PLINKETS_ORCA_INSIDE"

# Orca's own launcher, run in-process so that two sessions can run side by side: it refuses to
# start while another Orca of the same user runs anywhere on the machine (it looks for them by
# process name), and it names itself "orca", so that other users' Orcas would see this one.
# Neither check means anything for a session on a private X server and private buses.
LAUNCHER = r"""
import runpy, sys
sys.argv[0] = "/usr/bin/orca"
launcher = runpy.run_path("/usr/bin/orca", run_name="plinkets_orca")
namespace = launcher["main"].__globals__
namespace["otherOrcas"] = lambda: []
if "setProcessName" in namespace:
    namespace["setProcessName"] = lambda *args: None
sys.exit(launcher["main"]())
"""

# speech-dispatcher with one voice, the dummy module, and its sound sent nowhere.
SPEECHD_CONF = """\
LogLevel 3
LogDir "{logs}"
AudioOutputMethod "alsa"
AudioALSADevice "null"
AddModule "dummy" "sd_dummy" ""
DefaultModule dummy
"""


class Failure(Exception):
    pass


class Transcript:
    """Orca's debug log, read from a terminal as Orca writes it: Python writes a file that is a
    terminal line by line, so every line is there as soon as it is written."""

    def __init__(self):
        self.master, slave = pty.openpty()
        self.slave_path = os.ttyname(slave)
        self._slave = slave
        # No echo, no newline translation: the lines come as Orca writes them.
        tty.setraw(slave)
        self._partial = b""
        self.entries = []  # ("key", text) and ("said", text), in order
        self.log = []  # every line of the debug log
        self.cursor = 0  # the first entry an expectation may match
        self.key_events = 0  # the key presses and releases Orca has taken

    def close(self):
        for fd in (self.master, self._slave):
            try:
                os.close(fd)
            except OSError:
                pass

    def read(self, timeout):
        """Takes what Orca wrote within `timeout` seconds; True if anything came."""
        ready, _, _ = select.select([self.master], [], [], max(0.0, timeout))
        if not ready:
            return False
        try:
            data = os.read(self.master, 65536)
        except OSError:
            return False
        lines = (self._partial + data).split(b"\n")
        self._partial = lines.pop()
        for raw in lines:
            line = raw.decode("utf-8", "replace").rstrip("\r")
            self.log.append(line)
            if KEY_EVENT.search(line):
                self.key_events += 1
            found = SPOKEN.search(line)
            if found:
                self.entries.append(("said", found.group(1)))
        return True

    def mark(self, text):
        self.entries.append(("key", text))

    def spoken(self, start=0):
        return [text for kind, text in self.entries[start:] if kind == "said"]

    def text(self):
        return "\n".join(
            ("  [%s]" % text) if kind == "key" else ("  " + text) for kind, text in self.entries
        )


class OrcaSession:
    def __init__(self, folder):
        self.folder = folder
        self.processes = []  # (name, Popen), in the order started
        self.transcript = Transcript()
        self.env = dict(os.environ)
        self._offset = 0  # where in the cursor's utterance the next expectation may match

    # The session's parts, in the order they start.

    def start(self):
        self._start_x()
        self._start_accessibility_bus()
        self._start_speech()
        self._start_orca()

    def _spawn(self, name, argv, **options):
        log = open(os.path.join(self.folder, name + ".log"), "wb")
        process = subprocess.Popen(
            argv, env=options.pop("env", self.env), stdin=subprocess.DEVNULL, stdout=log,
            stderr=subprocess.STDOUT, **options)
        log.close()
        self.processes.append((name, process))
        return process

    def _start_x(self):
        reader, writer = os.pipe()
        self._spawn("xvfb", ["Xvfb", "-displayfd", str(writer), "-screen", "0", "1024x768x24",
                             "-nolisten", "tcp", "-noreset"], pass_fds=(writer,))
        os.close(writer)
        number = b""
        deadline = time.monotonic() + START_WAIT
        while not number.endswith(b"\n"):
            ready, _, _ = select.select([reader], [], [], deadline - time.monotonic())
            chunk = os.read(reader, 64) if ready else b""
            if not chunk:
                raise Failure("Xvfb gave no display number:\n" + self._log("xvfb"))
            number += chunk
        os.close(reader)
        self.env["DISPLAY"] = ":" + number.decode().strip()
        self.env.pop("WAYLAND_DISPLAY", None)

    def _start_accessibility_bus(self):
        # The accessibility bus starts when asked for, as a desktop session asks at login, and
        # says that a screen reader runs, which is what turns on the toolkits' bridges to it.
        bus = ["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus", "/org/a11y/bus"]
        for call in (["org.a11y.Bus.GetAddress"],
                     ["org.freedesktop.DBus.Properties.Set", "string:org.a11y.Status",
                      "string:ScreenReaderEnabled", "variant:boolean:true"]):
            subprocess.run(bus + call, env=self.env, check=True, stdout=subprocess.DEVNULL,
                           timeout=START_WAIT)

    def _start_speech(self):
        config = os.path.join(self.folder, "speechd")
        logs = os.path.join(self.folder, "speechd-logs")
        os.makedirs(config)
        os.makedirs(logs)
        with open(os.path.join(config, "speechd.conf"), "w") as conf:
            conf.write(SPEECHD_CONF.format(logs=logs))
        socket = os.path.join(self.folder, "speechd.sock")
        self.env["SPEECHD_ADDRESS"] = "unix_socket:" + socket
        process = self._spawn("speechd", ["speech-dispatcher", "--run-single", "--timeout", "0",
                                          "--config-dir", config, "--log-dir", logs,
                                          "--communication-method", "unix_socket",
                                          "--socket-path", socket])
        self._wait_until("speech-dispatcher's socket", lambda: os.path.exists(socket), process)

    def _start_orca(self):
        prefs = os.path.join(self.folder, "orca-settings")
        os.makedirs(prefs)
        process = self._spawn(
            "orca", ["/usr/bin/python3", "-c", LAUNCHER, "--user-prefs", prefs, "--disable", "braille",
                     "--debug-file", self.transcript.slave_path])
        self.orca = process
        # Orca is ready when it speaks for the first time (its greeting).
        self._wait_for(lambda: self.transcript.spoken(), "Orca's first words", START_WAIT)

    # What a test does.

    def launch(self, name, argv, env=None):
        """Starts the program under test; `env` is added to the session's environment."""
        environment = dict(self.env)
        environment.update(env or {})
        return self._spawn(name, argv, env=environment)

    def focus_window(self, process, name):
        """Waits for the first window of `process` and gives it the keyboard focus, as a window
        manager does when a window opens (the private X server has none)."""
        try:
            found = subprocess.run(
                ["xdotool", "search", "--sync", "--onlyvisible", "--pid", str(process.pid),
                 "--name", name], env=self.env, stdout=subprocess.PIPE, text=True,
                timeout=START_WAIT)
        except subprocess.TimeoutExpired:
            raise Failure("no window named %r came up in %.0f s" % (name, START_WAIT))
        windows = found.stdout.split()
        if not windows:
            raise Failure("no window named %r came up" % name)
        subprocess.run(["xdotool", "windowfocus", "--sync", windows[0]], env=self.env,
                       check=True, timeout=WAIT)
        return windows[0]

    def key(self, *keys, modal=False):
        """Presses each key or chord (xdotool's names: Tab, Right, space, alt+g) and lets it go.

        A screen reader sees every key before the program does: Qt holds each key until Orca
        has said whether it takes it. So each press and release waits until Orca has taken the
        one before; keys sent faster than that reach the program out of order (the release of
        Alt before the G of Alt+G, which closes the menu that Alt+G opened).

        `modal` for a key whose press opens or closes a modal box (the win's), whose release is
        let go without waiting for Orca: Qt passes Orca the keys after the press that opens it
        only once the box has closed, and once the box is closed no window of this X server,
        which has no window manager, has the keyboard (focus_window gives it back)."""
        for key in keys:
            # What Orca wrote before the key goes before it in the transcript.
            while self.transcript.read(0):
                pass
            self.transcript.mark(key)
            self.cursor_here()
            parts = key.split("+")
            for action, part in [("keydown", p) for p in parts] + \
                                [("keyup", p) for p in reversed(parts)]:
                taken = self.transcript.key_events
                subprocess.run(["xdotool", action, part], env=self.env, check=True,
                               timeout=WAIT)
                if modal and action == "keyup":
                    continue
                self._wait_for(lambda: self.transcript.key_events > taken,
                               "Orca to take the %s of %s" % (action, part), WAIT)

    def said_since_key(self, count=1):
        """Waits until Orca has said something after each of the last `count` keys; returns
        all it said since the first of them."""
        entries = self.transcript.entries
        marks = [index for index, (kind, _) in enumerate(entries) if kind == "key"][-count:]

        def answered():
            ends = marks[1:] + [len(entries)]
            return all(any(kind == "said" for kind, _ in entries[start:end])
                       for start, end in zip(marks, ends))

        self._wait_for(answered, "Orca to answer each of the last %d keys" % count, WAIT)
        return self.transcript.spoken(marks[0])

    def cursor_here(self):
        self.transcript.cursor = len(self.transcript.entries)
        self._offset = 0

    def expect(self, *patterns, timeout=None):
        """Waits until Orca has said, since the last key, something matching each regular
        expression in turn, each after the one before (in the same utterance or a later one);
        returns the match objects."""
        matched = []
        for pattern in patterns:
            regex = re.compile(pattern)

            def found():
                entries = self.transcript.entries
                for index in range(self.transcript.cursor, len(entries)):
                    kind, text = entries[index]
                    start = self._offset if index == self.transcript.cursor else 0
                    match = regex.search(text, start) if kind == "said" else None
                    if match:
                        self.transcript.cursor, self._offset = index, match.end()
                        return match
                return None

            matched.append(self._wait_for(found, "Orca to say /%s/" % pattern,
                                          timeout or WAIT))
        return matched

    # Waiting, and the end.

    def _wait_for(self, check, what, timeout):
        deadline = time.monotonic() + timeout
        while True:
            result = check()
            if result:
                return result
            if self.orca.poll() is not None:
                raise Failure("Orca ended (exit %s) while waiting for %s" %
                              (self.orca.returncode, what))
            left = deadline - time.monotonic()
            if left <= 0:
                raise Failure("timed out after %.0f s waiting for %s" % (timeout, what))
            self.transcript.read(left)

    def _wait_until(self, what, check, process):
        # A file or socket that a process makes: looked at every 20 ms while the process runs.
        deadline = time.monotonic() + START_WAIT
        while not check():
            if process.poll() is not None:
                raise Failure("%s: the process ended (exit %s)" % (what, process.returncode))
            if time.monotonic() > deadline:
                raise Failure("timed out waiting for " + what)
            time.sleep(0.02)

    def _log(self, name):
        try:
            with open(os.path.join(self.folder, name + ".log"), errors="replace") as log:
                return log.read()[-4000:]
        except OSError:
            return ""

    def close(self):
        # Orca takes seconds to shut down on a SIGTERM; it keeps nothing worth saving here.
        for name, process in reversed(self.processes):
            if process.poll() is None:
                process.kill() if name == "orca" else process.terminate()
        for _, process in reversed(self.processes):
            try:
                process.wait(timeout=5)
            except subprocess.TimeoutExpired:
                process.kill()
                process.wait()
        self.transcript.close()
        # A copy for PLINKETS_ORCA_KEEP; the folder may be gone already when the session bus
        # ended first, and the transcript is reported all the same.
        try:
            with open(os.path.join(self.folder, "orca-debug.log"), "w") as log:
                log.write("\n".join(self.transcript.log) + "\n")
        except OSError:
            pass

    def report(self, out):
        out.write("What Orca said:\n" + self.transcript.text() + "\n")


def run(test):
    """Runs test(session) in a session of its own; exits 0 if it passes. Outside a session,
    starts one first: a private folder for the home, the settings and the runtime files, and
    dbus-run-session for the session bus."""
    if not os.environ.get(INSIDE):
        folder = tempfile.mkdtemp(prefix="plinkets-orca-")
        os.chmod(folder, 0o700)
        env = dict(os.environ)
        home = os.path.join(folder, "home")
        os.makedirs(home)
        env.update({INSIDE: folder, "HOME": home, "XDG_RUNTIME_DIR": folder,
                    "XDG_CONFIG_HOME": os.path.join(home, ".config"),
                    "XDG_DATA_HOME": os.path.join(home, ".local", "share"),
                    "XDG_CACHE_HOME": os.path.join(home, ".cache"),
                    "GSETTINGS_BACKEND": "memory", "LC_ALL": "C.UTF-8", "LANGUAGE": ""})
        env.pop("DBUS_SESSION_BUS_ADDRESS", None)
        env.pop("AT_SPI_BUS_ADDRESS", None)
        status = subprocess.call(["dbus-run-session", "--", sys.executable] + sys.argv, env=env)
        if os.environ.get("PLINKETS_ORCA_KEEP"):
            print("kept " + folder)
        else:
            shutil.rmtree(folder, ignore_errors=True)
        sys.exit(status)

    signal.signal(signal.SIGTERM, lambda *_: sys.exit(1))
    session = OrcaSession(os.environ[INSIDE])
    status = 0
    started = time.monotonic()
    try:
        session.start()
        print("Orca ready in %.1f s" % (time.monotonic() - started))
        test(session)
        print("passed in %.1f s" % (time.monotonic() - started))
    except Exception as error:  # noqa: BLE001 - every failure prints the transcript
        status = 1
        print("FAIL: %s" % error, file=sys.stderr)
        if not isinstance(error, Failure):
            traceback.print_exc()
        # The processes' own output (Orca's debug log is the transcript's source, kept apart).
        for name, _ in session.processes:
            text = session._log(name).strip()
            if text:
                print("--- %s's output:\n%s" % (name, text), file=sys.stderr)
    finally:
        session.close()
        session.report(sys.stderr if status else sys.stdout)
    sys.exit(status)


def _wait_for_log(self, pattern, timeout=WAIT, since=0):
    """Waits until a line of Orca's debug log from line `since` on matches `pattern` (what Orca
    notes but does not say: a page that finished loading, an object that got the focus)."""
    regex = re.compile(pattern)
    self._wait_for(lambda: any(regex.search(line) for line in self.transcript.log[since:]),
                   "Orca to note /%s/" % pattern, timeout)


OrcaSession.wait_for_log = _wait_for_log
