#!/usr/bin/python3
"""The real game read through the desktop's accessibility bus, as a screen
reader reads it: the window and its controls, the field and the move log as
tables, and what the game tells while the player picks a stone by the keyboard
and makes a move by the mouse. Prints what it reads; exits 1 on a wrong
reading, and 77 when the accessibility bus cannot start.

Runs on its own X display and session bus:
    on_virtual_display dbus-run-session -- screen_reader_probe.py BRAMMELOT
"""

import subprocess
import sys
import time

import pyatspi
from gi.repository import Gio, GLib

SKIP = 77
TIMEOUT = 20


def fail(message):
    print(f"FAIL: {message}", file=sys.stderr)
    sys.exit(1)


def expect(what, got, want):
    if got != want:
        fail(f"{what}: read {got!r}, expected {want!r}")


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


def wait_for(what, find):
    deadline = time.monotonic() + TIMEOUT
    while time.monotonic() < deadline:
        found = find()
        if found is not None:
            return found
        time.sleep(0.2)
    fail(f"no {what} within {TIMEOUT} s")


def application():
    desktop = pyatspi.Registry.getDesktop(0)
    for app in desktop:
        if app is not None and app.name == "Brammelot" and app.childCount > 0:
            return app
    return None


def states(accessible):
    return {pyatspi.stateToString(s) for s in accessible.getState().getStates()}


def child_named(parent, name):
    for child in parent:
        if child.name == name:
            return child
    fail(f"nothing named {name!r} in {parent.name!r}")


def headers(table):
    t = table.queryTable()
    return ([t.getColumnHeader(c).name for c in range(t.nColumns)],
            [t.getRowHeader(r).name for r in range(t.nRows)])


def cell_reading(cell):
    """A cell as a screen reader says it: its column and row headers, then its text."""
    table = cell.parent.queryTable()
    index = cell.getIndexInParent()
    row, col = table.getRowAtIndex(index), table.getColumnAtIndex(index)
    return f'{table.getColumnHeader(col).name} {table.getRowHeader(row).name}: "{cell.name}"'


def focused_cell(table):
    cells = [c for c in table if c.getRole() == pyatspi.ROLE_TABLE_CELL and "focused" in states(c)]
    if len(cells) != 1:
        fail(f"{len(cells)} focused cells in {table.name!r}")
    return cells[0]


def read_controls(window):
    """Each control the window offers, as role, name and description."""
    for child in window:
        description = f" ({child.description})" if child.description else ""
        print(f'  {child.getRoleName()} "{child.name}"{description}')
        if "showing" not in states(child):
            fail(f"{child.name!r} is offered but not shown")


def read_table(table):
    t = table.queryTable()
    columns, rows = headers(table)
    print(f'  {table.name}: {t.nRows} rows headed {" ".join(rows)}, '
          f'{t.nColumns} columns headed {" ".join(columns)}, corner "{table.getChildAtIndex(0).name}"')
    return columns, rows


def describe(accessible):
    if accessible.getRole() == pyatspi.ROLE_TABLE_CELL:
        return f"cell {cell_reading(accessible)} of {accessible.parent.name}"
    description = f" ({accessible.description})" if accessible.description else ""
    return f'{accessible.getRoleName()} "{accessible.name}"{description}'


class Player:
    """Drives the window with real key presses and clicks, one at a time, and
    records what the accessibility bus tells after each, as it tells it."""

    STEP_MS = 700

    def __init__(self, window_id):
        self.window_id = window_id
        self.heard = []
        pyatspi.Registry.registerEventListener(self.hear, "focus:", "object:state-changed:focused",
                                               "object:state-changed:selected",
                                               "object:property-change:accessible-name")
        self.during([])  # the toolkit learns of the listener

    def hear(self, event):
        detail = f" {event.detail1}" if event.type.startswith("object:state-changed") else ""
        self.heard.append(f"{event.type.rstrip(':')}{detail}: {describe(event.source)}")

    def during(self, actions):
        self.heard = []
        for step, action in enumerate(actions, start=1):
            GLib.timeout_add(step * self.STEP_MS, lambda act=action: act() and False)
        GLib.timeout_add((len(actions) + 1) * self.STEP_MS, lambda: pyatspi.Registry.stop() and False)
        pyatspi.Registry.start()
        return self.heard

    def keys(self, *names):
        return self.during([lambda name=name: self.xdotool("key", "--window", self.window_id, name)
                            for name in names])

    def clicks(self, *squares):
        return self.during([lambda col=col, row=row: self.xdotool(
            "mousemove", "--window", self.window_id, str(8 + 2 + col * 26 + 12), str(24 + 2 + row * 26 + 12),
            "click", "1") for col, row in squares])

    @staticmethod
    def xdotool(*args):
        subprocess.run(["xdotool", *args], check=True, timeout=TIMEOUT)


def told(heard, *wanted):
    for line in heard:
        print(f"  {line}")
    for line in wanted:
        if line not in heard:
            fail(f"not told: {line}")


def labels(window):
    return [child.name for child in window if child.getRole() == pyatspi.ROLE_LABEL]


def main():
    brammelot = sys.argv[1]
    switch_on_assistive_technology()
    game = subprocess.Popen([brammelot])
    try:
        run(game)
    finally:
        game.terminate()
        game.wait(timeout=10)
    print("screen reader test passed")


def run(game):
    window = wait_for("Brammelot on the accessibility bus", application).getChildAtIndex(0)
    window_id = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--name", "^Brammelot$"],
                               check=True, capture_output=True, text=True, timeout=TIMEOUT).stdout.split()[0]
    subprocess.run(["xdotool", "windowfocus", "--sync", window_id], check=True, timeout=TIMEOUT)
    field = child_named(window, "Field")
    wait_for("focus in the field", lambda: True if "focused" in states(field) else None)
    read_start(window, field, child_named(window, "Move log"))
    player = Player(window_id)
    pick_by_keys(player, window, field)
    move_by_clicks(player, window, field, child_named(window, "Move log"))
    if game.poll() is not None:
        fail(f"the game ended with {game.returncode}")


def read_start(window, field, log):
    print(f'At start: {window.getRoleName()} "{window.name}" offers')
    read_controls(window)
    expect("roles", [c.getRoleName() for c in window],
           ["label"] * 6 + ["table", "table", "push button", "push button", "text"])
    expect("field headers", read_table(field), (list("ABCDEFGHI"), [str(r) for r in range(1, 10)]))
    expect("log headers", read_table(log), (["Van", "Naar", "Ptn"], [str(r) for r in range(1, 11)]))
    expect("log corner", log.getChildAtIndex(0).name, "Zet")
    d8 = cell_reading(field.queryTable().getAccessibleAt(7, 3))
    print(f"  focused: {cell_reading(focused_cell(field))}; D8 reads {d8}")
    expect("D8", d8, 'D 8: "5"')
    expect("focused at start", cell_reading(focused_cell(field)), 'A 1: ""')
    expect("labels at start", labels(window), ["Van", "0", "Punten:", "", "", "Save path:"])


def pick_by_keys(player, window, field):
    print("Keys Right, Down (B1, then B2, whose stone is picked):")
    told(player.keys("Right", "Down"), 'focus: cell B 1: "" of Field', 'focus: cell B 2: "2" of Field',
         'object:property-change:accessible-name: label "B2" (Picked stone)')
    print(f"  focused: {cell_reading(focused_cell(field))}; labels {labels(window)}")
    expect("focused after Down", cell_reading(focused_cell(field)), 'B 2: "2"')
    expect("labels after the pick", labels(window), ["Van", "0", "Punten:", "B2", "naar", "Save path:"])


def move_by_clicks(player, window, field, log):
    print("Clicks on C9 (the pick of B2 ends), E7 (picked) and C9 (E7 jumps over D8 to C9):")
    told(player.clicks((3, 9), (5, 7), (3, 9)), 'focus: cell E 7: "1" of Field',
         'object:property-change:accessible-name: cell D 8: "" of Field',
         'object:property-change:accessible-name: label "5" (Score)',
         'object:property-change:accessible-name: cell Ptn 1: "5" of Move log', 'focus: cell C 9: "1" of Field')
    table = field.queryTable()
    moved = [cell_reading(table.getAccessibleAt(r, c)) for r, c in ((6, 4), (7, 3), (8, 2))]
    logged = [cell_reading(log.queryTable().getAccessibleAt(0, c)) for c in range(3)]
    print(f"  focused: {cell_reading(focused_cell(field))}; squares {moved}; log {logged}; labels {labels(window)}")
    expect("squares after the move", moved, ['E 7: ""', 'D 8: ""', 'C 9: "1"'])
    expect("log after the move", logged, ['Van 1: "E7"', 'Naar 1: "C9"', 'Ptn 1: "5"'])
    expect("labels after the move", labels(window), ["Van", "5", "Punten:", "", "", "Save path:"])


if __name__ == "__main__":
    main()
