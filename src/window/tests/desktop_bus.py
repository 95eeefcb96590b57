"""What the tests that read a program through the desktop's accessibility bus
need of it: to switch it on, to wait for something to appear, and to find the
program on it. The game's screen-reader tests and the coach's test share it."""

import sys
import time

import pyatspi
from gi.repository import Gio, GLib

SKIP = 77
TIMEOUT = 30


def fail(message):
    print(f"FAIL: {message}", file=sys.stderr)
    sys.exit(1)


def switch_on_assistive_technology():
    """Says on the session bus that assistive technology runs, as a screen
    reader does when it starts; the toolkit then offers its controls."""
    try:
        bus = Gio.bus_get_sync(Gio.BusType.SESSION)
        bus.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.freedesktop.DBus.Properties", "Set",
                      GLib.Variant("(ssv)", ("org.a11y.Status", "IsEnabled", GLib.Variant("b", True))),
                      None, Gio.DBusCallFlags.NONE, 10000, None)
        bus.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress", None,
                      GLib.VariantType("(s)"), Gio.DBusCallFlags.NONE, 10000, None)
    except GLib.Error as error:
        print(f"SKIP: the accessibility bus cannot start: {error.message}")
        sys.exit(SKIP)


def wait_for(what, find, timeout=TIMEOUT):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        found = find()
        if found is not None:
            return found
        time.sleep(0.2)
    fail(f"no {what} within {timeout} s")


def application(name="Brammelot"):
    """A program on the accessibility bus, once it offers its window."""
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name == name and app.childCount > 0:
            return app
    return None
