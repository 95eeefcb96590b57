#!/usr/bin/python3
"""The real game read through the desktop's accessibility bus, as a screen
reader reads it: the window and its controls, the field's squares, the move log
as a table, the status, and what the game tells while the player picks a stone
by the keyboard and makes a move by the mouse. Prints what it reads; exits 1 on
a wrong reading, and 77 when the accessibility bus cannot start.

Runs on its own X display and session bus:
    on_virtual_display dbus-run-session -- screen_reader_probe.py BRAMMELOT
"""

import subprocess
import sys

import pyatspi
from gi.repository import GLib

from desktop_bus import TIMEOUT, application, fail, switch_on_assistive_technology, wait_for


def expect(what, got, want):
    if got != want:
        fail(f"{what}: read {got!r}, expected {want!r}")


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
    """A cell as a screen reader says it: a table's cell by its column and row
    headers, then its text; a square of the field by its name, which says both."""
    if "Table" not in pyatspi.listInterfaces(cell.parent):
        return f'"{cell.name}"'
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


def square(field, name):
    return field.getChildAtIndex(int(name[1]) * 10 + ord(name[0]) - ord("A") + 1)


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
                                               "object:state-changed:showing",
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
    field = child_named(window, "Speelveld")
    wait_for("focus in the field", lambda: True if "focused" in states(field) else None)
    read_start(window, field, child_named(window, "Zetten"))
    player = Player(window_id)
    pick_by_keys(player, window, field)
    move_by_clicks(player, window, field, child_named(window, "Zetten"))
    if game.poll() is not None:
        fail(f"the game ended with {game.returncode}")


def read_start(window, field, log):
    print(f'At start: {window.getRoleName()} "{window.name}" offers')
    read_controls(window)
    expect("roles", [c.getRoleName() for c in window],
           ["label"] * 6 + ["table", "table", "push button", "push button", "text", "status bar"])
    # The field's children run row by row, header cells included.
    expect("field headers", ([field.getChildAtIndex(c).name for c in range(1, 10)],
                             [field.getChildAtIndex(r * 10).name for r in range(1, 10)]),
           (list("ABCDEFGHI"), [str(r) for r in range(1, 10)]))
    expect("log headers", read_table(log), (["Van", "Naar", "Ptn"], [str(r) for r in range(1, 11)]))
    expect("log corner", log.getChildAtIndex(0).name, "Zet")
    d8 = cell_reading(square(field, "D8"))
    print(f"  focused: {cell_reading(focused_cell(field))}; D8 reads {d8}")
    expect("D8", d8, '"D8, 5"')
    expect("focused at start", cell_reading(focused_cell(field)), '"A1, leeg"')
    expect("labels at start", labels(window), ["Van", "Punten: 0", "Punten:", "Gekozen steen: geen", "", "Save path:"])
    status = window.getChildAtIndex(window.childCount - 1)
    print(f'  status: "{status.name}", its announcement a {status.getChildAtIndex(0).getRoleName()}')
    expect("status at start", status.name, "Punten: 0")


def pick_by_keys(player, window, field):
    print("Keys Right, Down (B1, then B2, whose stone is picked):")
    told(player.keys("Right", "Down"), 'focus: cell "B1, leeg" of Speelveld', 'focus: cell "B2, 2" of Speelveld',
         'object:property-change:accessible-name: label "Gekozen steen: B2" (Gekozen steen)',
         'object:state-changed:showing 1: notification "B2 opgepakt, een 2"')
    print(f"  focused: {cell_reading(focused_cell(field))}; labels {labels(window)}")
    expect("focused after Down", cell_reading(focused_cell(field)), '"B2, 2"')
    expect("labels after the pick", labels(window),
           ["Van", "Punten: 0", "Punten:", "Gekozen steen: B2", "naar", "Save path:"])


def move_by_clicks(player, window, field, log):
    print("Clicks on C9 (the pick of B2 ends), E7 (picked) and C9 (E7 jumps over D8 to C9):")
    told(player.clicks((3, 9), (5, 7), (3, 9)), 'focus: cell "E7, 1" of Speelveld',
         'object:property-change:accessible-name: cell "D8, leeg" of Speelveld',
         'object:property-change:accessible-name: label "Punten: 5" (Stand)',
         'object:property-change:accessible-name: cell Ptn 1: "5" of Zetten', 'focus: cell "C9, 1" of Speelveld',
         'object:state-changed:showing 1: notification "E7 naar C9, 5 punten, stand 5"')
    moved = [cell_reading(square(field, name)) for name in ("E7", "D8", "C9")]
    logged = [cell_reading(log.queryTable().getAccessibleAt(0, c)) for c in range(3)]
    print(f"  focused: {cell_reading(focused_cell(field))}; squares {moved}; log {logged}; labels {labels(window)}")
    expect("squares after the move", moved, ['"E7, leeg"', '"D8, leeg"', '"C9, 1"'])
    expect("log after the move", logged, ['Van 1: "E7"', 'Naar 1: "C9"', 'Ptn 1: "5"'])
    expect("labels after the move", labels(window),
           ["Van", "Punten: 5", "Punten:", "Gekozen steen: geen", "", "Save path:"])
    expect("status after the move", window.getChildAtIndex(window.childCount - 1).name, "Punten: 5")


if __name__ == "__main__":
    main()
