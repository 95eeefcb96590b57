#!/usr/bin/python3
"""Practice in the real coach on an X display, read through the desktop's
accessibility bus: a saved game with three mistakes is reviewed, Practice my
mistakes (Ctrl+P) sets up the first, a wrong try and a right one made through
the squares' press action are judged, each judgement read as the Judgement
label says it. After a restart the deck is kept: the two positions
left, offered again. The settings live in a folder of the test's own.
Exits 1 on a wrong reading, 77 when the accessibility bus cannot start.

    on_virtual_display dbus-run-session -- coach_practice_probe.py COACH FILE
"""

import json
import os
import re
import subprocess
import sys
import tempfile
from pathlib import Path

import pyatspi

sys.path.insert(0, str(Path(__file__).resolve().parents[3] / "src" / "window" / "tests"))
from desktop_bus import TIMEOUT, application, fail, switch_on_assistive_technology, wait_for  # noqa: E402

PROVEN_TIMEOUT = 1200
JUDGED_TIMEOUT = 120
# The game in FILE: seven moves of a best game, then three that lose points.
GAME = ["D4-A1", "H4-D4", "C8-G4", "H8-C8", "D4-H8", "G2-B2", "C8-C3", "H2-F4", "D3-G3", "A1-D4"]
LOST = [5, 5, 1]


def found(root, test, what):
    accessible = pyatspi.findDescendant(root, test)
    if accessible is None:
        fail(f"no {what}")
    return accessible


def named(root, role, name):
    return found(root, lambda a: a.getRole() == role and a.name == name, f"{role} named {name!r}")


def label(root, description):
    """A label by what it is; its name is its text, as a screen reader reads it."""
    return found(root, lambda a: a.getRole() == pyatspi.ROLE_LABEL and a.description == description,
                 f"label described as {description!r}")


def text_of(accessible):
    return accessible.name


def practice_window(app):
    for i in range(app.childCount):
        window = app.getChildAtIndex(i)
        if window is not None and window.name == "Practice" and window.getState().contains(pyatspi.STATE_SHOWING):
            return window
    return None


def keys(*names):
    subprocess.run(["xdotool", "key", "--delay", "60", *names], check=True, timeout=TIMEOUT)


def focus(title):
    """Keys to the window so titled: with no window manager, the program is told so directly."""
    window = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--name", title], check=True,
                            capture_output=True, text=True, timeout=TIMEOUT).stdout.split()[0]
    subprocess.run(["xdotool", "windowfocus", "--sync", window], check=True, timeout=TIMEOUT)


def square(name):
    return "ABCDEFGHI".index(name[0]) + 1, int(name[1:])


def press(field, name):
    """A square selected through its press action, as a screen reader's user selects it."""
    col, row = square(name)
    cell = field.getChildAtIndex(row * 10 + col)
    action = cell.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    if "press" not in [n.lower() for n in names]:
        fail(f"{name} ({cell.name!r}) offers no press action, only {names}")
    action.doAction([n.lower() for n in names].index("press"))


def judged(label, before=""):
    """The next settled judgement, once the label says one other than `before`."""
    def settled():
        text = text_of(label)
        return text if text != before and re.search(r"Try again\.$|Solved\.$", text) else None
    return wait_for("a settled judgement", settled, JUDGED_TIMEOUT)


def kept_deck(config):
    """The deck as the coach's settings keep it."""
    conf = Path(config) / "Brammelot" / "Brammelot Coach.conf"
    for line in conf.read_text(encoding="utf-8").splitlines():
        if line.startswith("deck="):
            value = line[len("deck="):]
            if value.startswith('"'):
                value = re.sub(r'\\(.)', r'\1', value[1:-1])
            return json.loads(value)
    fail(f"no deck kept in {conf}")
    return None


def start(coach, config, *args):
    process = subprocess.Popen([coach, *args], env=dict(os.environ, XDG_CONFIG_HOME=config))
    app = wait_for("the coach on the accessibility bus", lambda: application("Brammelot Coach"))
    return process, app


def stop(process):
    process.terminate()
    process.wait(timeout=30)


def first_session(coach, config, path):
    """The review, the deck (by Ctrl+P), a wrong try and a right one by the press action."""
    process, app = start(coach, config, path)
    try:
        window = app.getChildAtIndex(0)
        summary = label(window, "Summary")
        wait_for("a proven review", lambda: True if text_of(summary).endswith("review: proven") else None,
                 PROVEN_TIMEOUT)
        focus("Brammelot Coach$")
        keys("ctrl+p")
        practice = wait_for("the practice window", lambda: practice_window(app))
        task = label(practice, "Task")
        verdict = label(practice, "Judgement")
        field = named(practice, pyatspi.ROLE_TABLE, "Field")
        print(f"task: {text_of(task)}")
        if not re.fullmatch(r"Find a move that keeps the best total \(\d+ more points are still to be had\)\.",
                            text_of(task)):
            fail(f"the task reads {text_of(task)!r}")

        press(field, GAME[7][:2])
        press(field, GAME[7][3:])
        wrong = judged(verdict)
        print(f"wrong try: {wrong}")
        if wrong != f"{GAME[7]} loses {LOST[0]}. Try again.":
            fail(f"the wrong try reads {wrong!r}")

        deck = kept_deck(config)
        first = deck["positions"][0]
        if (len(deck["positions"]), first["played"], first["wrong_tries"]) != (3, GAME[7], 1):
            fail(f"the kept deck after a wrong try: {deck}")
        right = first["best_line"].split(",")[0]
        press(field, right[:2])
        press(field, right[3:])
        said = judged(verdict, wrong)
        print(f"right try: {said}")
        if said != f"{right} keeps the best: {first['best']}. Solved.":
            fail(f"the right try reads {said!r}")
        if process.poll() is not None:
            fail(f"the coach ended with {process.returncode}")
    finally:
        stop(process)


def after_restart(coach, config):
    """The deck kept: its two unsolved positions, the first offered again."""
    deck = kept_deck(config)
    played = [p["played"] for p in deck["positions"]]
    if played != GAME[8:]:
        fail(f"the deck kept the positions before {played}, not {GAME[8:]}")
    process, app = start(coach, config)
    try:
        focus("Brammelot Coach$")
        keys("ctrl+p")
        practice = wait_for("the practice window", lambda: practice_window(app))
        task = label(practice, "Task")
        want = f"Find a move that keeps the best total ({deck['positions'][0]['best']} more points are still to be had)."
        print(f"after a restart: {text_of(task)}")
        if text_of(task) != want:
            fail(f"after a restart the task reads {text_of(task)!r}, not {want!r}")
    finally:
        stop(process)


def main():
    coach, path = sys.argv[1:3]
    switch_on_assistive_technology()
    with tempfile.TemporaryDirectory(prefix="brammelot-coach-practice-") as config:
        first_session(coach, config, path)
        after_restart(coach, config)
    print("coach practice test passed")


if __name__ == "__main__":
    main()
