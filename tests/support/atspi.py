"""What the tests that read a window over AT-SPI share, as a screen reader reads it: the bindings
of Debian 12 and 13 alike, the roles by their constants, a failure that says why, and a wait that
keeps the bus's events flowing."""
import sys
import time
import warnings

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402,F401  (Atspi for the scripts that import this)

# The action's name has a newer call, which Debian 12's Atspi bindings do not offer.
warnings.simplefilter("ignore", DeprecationWarning)

# The roles, by their constants: their names change between releases of AT-SPI ("push button" in
# at-spi2-core 2.46, "button" in 2.56).
BUTTON = Atspi.Role.PUSH_BUTTON
TEXT = Atspi.Role.TEXT
LABEL = Atspi.Role.LABEL


def fail(message):
    print("FAIL: " + message, file=sys.stderr)
    sys.exit(1)


def wait_for(what, check, timeout, seen=None):
    """Polls check() every 0.1 s until it returns something true, for `timeout` seconds at most,
    running the main loop meanwhile so that events are taken. On a time-out, the failure says
    what seen() returns, where given: what there was instead."""
    deadline = time.monotonic() + timeout
    context = GLib.MainContext.default()
    while time.monotonic() < deadline:
        while context.pending():
            context.iteration(False)
        found = check()
        if found:
            return found
        time.sleep(0.1)
    fail("timed out waiting for " + what + (": " + seen() if seen else ""))
