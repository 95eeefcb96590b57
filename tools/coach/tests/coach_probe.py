#!/usr/bin/python3
"""The real coach on an X display, read through the desktop's accessibility bus:
it opens a saved ten-move game from its command line, the table's headers and
cells read what `brammelot-solve --review --json` says of the same file once
the review is proven, and a row clicked shows the position the game's own
window holds after the same moves, each square named as the game names it
and the marked ones with their marks in words. Saves a screenshot of the
window. Exits 1 on a wrong reading, 77 when the
accessibility bus cannot start.

    on_virtual_display dbus-run-session -- coach_probe.py COACH GAME SOLVE FILE SCREENSHOT
"""

import json
import subprocess
import sys
import time
from pathlib import Path

import pyatspi

# The bus start-up is the game's screen-reader tests' own.
sys.path.insert(0, str(Path(__file__).resolve().parents[3] / "src" / "window" / "tests"))
from desktop_bus import TIMEOUT, application, fail, switch_on_assistive_technology, wait_for  # noqa: E402

PROVEN_TIMEOUT = 1500
HEADERS = ["move", "played", "points", "best before", "lost", "better move"]



def points_text(points):
    return "1 point" if points == 1 else f"{points} points"

def descendant(root, role, name):
    found = pyatspi.findDescendant(root, lambda a: a.getRole() == role and a.name == name)
    if found is None:
        fail(f"no {pyatspi.roleToString(role)} named {name!r}")
    return found


def label(root, description):
    """A label by what it is; its name is its text."""
    found = pyatspi.findDescendant(root, lambda a: a.getRole() == pyatspi.ROLE_LABEL
                                   and a.description == description)
    if found is None:
        fail(f"no label described as {description!r}")
    return found


def text_of(accessible):
    return accessible.name


def window_id(title):
    return subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--name", title], check=True,
                          capture_output=True, text=True, timeout=TIMEOUT).stdout.split()[0]


def geometry(window):
    out = subprocess.run(["xdotool", "getwindowgeometry", "--shell", window], check=True, capture_output=True,
                         text=True, timeout=TIMEOUT).stdout
    values = dict(line.split("=") for line in out.split())
    return int(values["X"]), int(values["Y"])


def field_names(field):
    """The name of each square of a field, by (column, row)."""
    return {(col, row): field.getChildAtIndex(row * 10 + col).name for row in range(1, 10) for col in range(1, 10)}


def square(name):
    return "ABCDEFGHI".index(name[0]) + 1, int(name[1:])


def main():
    coach, game, solve, path, screenshot = sys.argv[1:6]
    # The command line's review first, alone, so the two never share the cores.
    review = json.loads(subprocess.run([solve, "--review", path, "--json"], check=True, capture_output=True,
                                       text=True).stdout)
    switch_on_assistive_technology()
    process = subprocess.Popen([coach, path])
    try:
        run(review, process, game, screenshot)
    finally:
        process.terminate()
        process.wait(timeout=30)
    print("coach test passed")


def run(review, process, game, screenshot):
    app = wait_for("the coach on the accessibility bus", lambda: application("Brammelot Coach"))
    window = app.getChildAtIndex(0)
    table = descendant(window, pyatspi.ROLE_TABLE, "Review")
    summary = label(window, "Summary")
    started = time.monotonic()
    wait_for("a proven review", lambda: True if text_of(summary).endswith("review: proven") else None,
             PROVEN_TIMEOUT)
    print(f"proven after {time.monotonic() - started:.1f} s; summary:\n  " + text_of(summary).replace("\n", "\n  "))

    t = table.queryTable()
    headers = [t.getColumnHeader(c).name for c in range(t.nColumns)]
    print(f"headers: {headers}")
    if headers != HEADERS:
        fail(f"headers read {headers}, expected {HEADERS}")
    if t.nRows != len(review["moves"]):
        fail(f"{t.nRows} rows, the command line reviews {len(review['moves'])} moves")
    coach_better = []
    for row, move in enumerate(review["moves"]):
        # A cell reads as a screen reader says it, with what its column means.
        cells = [t.getAccessibleAt(row, c).name for c in range(t.nColumns)]
        better = f"better {move['best_move']} for {points_text(move['best_points'])}" if move["best_move"] \
            else "no better move"
        points = points_text(move["points"])
        want = [f"move {move['move']}", move["played"], points, f"best before {move['best_before']}",
                f"lost {move['lost']}", better]
        print(f"  row {row + 1}: {cells}")
        # Where two moves tie, each search may name another: the points must agree.
        if cells[:5] != want[:5] or cells[5].split(" ")[2:] != want[5].split(" ")[2:]:
            fail(f"row {row + 1} reads {cells}, the command line says {want}")
        coach_better.append(cells[5].split(" ")[1] if cells[5].startswith("better ") else "")
    # The summary's lines read as one sentence.
    summary_text = text_of(summary)
    for line in (f"score: {review['summary']['score']}", f"best game: {review['summary']['optimum']}",
                 f"lost: {review['summary']['lost']}"):
        if line not in summary_text.split(", "):
            fail(f"the summary lacks {line!r}")

    # A row that lost points, clicked: the field shows the position it was played in.
    row = next((i for i, m in enumerate(review["moves"]) if m["lost"] > 0 and i > 0), 0)
    coach_window = window_id("Brammelot Coach$")
    x, y, w, h = t.getAccessibleAt(row, 1).queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    subprocess.run(["xdotool", "mousemove", str(x + w // 2), str(y + h // 2), "click", "1"], check=True,
                   timeout=TIMEOUT)
    marks = label(window, "Marks")
    played = review["moves"][row]["played"]
    wait_for(f"the marks of move {row + 1}", lambda: True if text_of(marks).startswith(f"played: {played}") else None)
    print(f"row {row + 1} clicked: {text_of(marks)}")
    field = descendant(window, pyatspi.ROLE_TABLE, "Field")
    coach_names = field_names(field)
    subprocess.run(["import", "-window", coach_window, screenshot], check=True, timeout=TIMEOUT)

    # The game's own window after the same moves, made by clicks on its field.
    shown = subprocess.Popen([game])
    try:
        game_window = window_id("^Brammelot$")
        for move in review["moves"][:row]:
            for part in move["played"].split("-"):
                col, r = square(part)
                subprocess.run(["xdotool", "mousemove", "--window", game_window, str(8 + 2 + col * 26 + 12),
                                str(24 + 2 + r * 26 + 12), "click", "1"], check=True, timeout=TIMEOUT)
                time.sleep(0.2)
        time.sleep(0.5)
        game_app = wait_for("the game on the accessibility bus", lambda: application("Brammelot"))
        game_names = field_names(descendant(game_app.getChildAtIndex(0), pyatspi.ROLE_TABLE, "Speelveld"))
    finally:
        shown.terminate()
        shown.wait(timeout=30)

    # Each square as the game names it; a marked one goes on with its marks.
    played_from, played_to = (square(p) for p in played.split("-"))
    marked = {}
    for place, name in coach_names.items():
        if name == game_names[place]:
            continue
        if not name.startswith(game_names[place] + ", "):
            fail(f"the coach names {place} {name!r}, the game {game_names[place]!r}")
        marked[place] = name[len(game_names[place]) + 2:]
    print(f"marked squares: {marked}")
    for place, word in ((played_from, "played from"), (played_to, "played to")):
        if word not in marked.get(place, "").split(", "):
            fail(f"{place} is named {coach_names[place]!r}, without {word!r}")
    if process.poll() is not None:
        fail(f"the coach ended with {process.returncode}")


if __name__ == "__main__":
    main()
