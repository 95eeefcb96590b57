#!/usr/bin/python3
"""The real coach with the screen reader Orca running with its default
settings, as the game's Orca test runs it: the coach opens a saved game, and
once its review is proven Orca says so once, with the best game and the points
lost that `brammelot-solve --review --json` gives for the same file, wherever
the focus is. Then, by keys alone: Down in the review table says the whole
next row with what each column means, and the summary is read when Tab
reaches it. Exits 1 on a failure, 77 when the accessibility bus cannot start.

    on_virtual_display dbus-run-session -- coach_orca_probe.py COACH SOLVE FILE
"""

import json
import shutil
import subprocess
import sys
import time
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[3] / "src" / "window" / "tests"))
from desktop_bus import fail, switch_on_assistive_technology  # noqa: E402
from orca_probe import quiet_home, start_orca, xdotool  # noqa: E402

PROVEN_TIMEOUT = 1500


def points_text(points):
    return "1 point" if points == 1 else f"{points} points"


def row_speech(move):
    """A row as Orca says it, cell by cell, with what each column means."""
    points = points_text(move["points"])
    better = f"better {move['best_move']} for {points_text(move['best_points'])}" if move["best_move"] \
        else "no better move"
    return [f"move {move['move']}.", f"{move['played']}.", f"{points}.", f"best before {move['best_before']}.",
            f"lost {move['lost']}.", f"{better}."]


def read_by_keys(orca, env, review):
    """From the field, which has the focus at the start: Tab to the table, Down
    to the second row, then Tab past the best line to the summary."""
    window = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--name", "Brammelot Coach"],
                            check=True, capture_output=True, text=True, timeout=60, env=env).stdout.split()[0]
    xdotool(env, "windowfocus", "--sync", window)

    def keys(what, names, heard):
        since = orca.mark()
        xdotool(env, "key", "--delay", "150", *names)
        deadline = time.monotonic() + 30
        while not heard(orca.spoken(since)):
            if time.monotonic() > deadline:
                fail(f"{what}: Orca said {orca.spoken(since)}")
            time.sleep(0.1)
        print(f"{what}: {orca.spoken(since)}")

    keys("Tab to the table", ["Tab"], lambda said: "Review." in said)
    # Where two moves tie, each search may name another: the better move's points must agree.
    row = row_speech(review["moves"][1])
    points = row[5].split(" ", 2)[-1]
    keys("Down", ["Down"], lambda said: any(said[i:i + 5] == row[:5] and said[i + 5].endswith(points)
                                            for i in range(len(said) - 5)))
    total = review["summary"]
    summary = f"score: {total['score']}, best game: {total['optimum']}, "
    keys("Tab to the summary", ["Tab", "Tab"],
         lambda said: any(utterance.startswith(summary) and "review: proven" in utterance for utterance in said))


def main():
    coach, solve, path = sys.argv[1:4]
    for tool in ("orca", "speech-dispatcher", "script"):
        if shutil.which(tool) is None:
            fail(f"{tool} is missing; scripts/install-deps installs it")
    review = json.loads(subprocess.run([solve, "--review", path, "--json"], check=True, capture_output=True,
                                       text=True).stdout)
    summary = review["summary"]
    wanted = f"review proven: best game {summary['optimum']}, you lost {summary['lost']}."
    env = quiet_home()
    switch_on_assistive_technology()
    orca = start_orca(env)
    process = None
    try:
        since = orca.mark()
        process = subprocess.Popen([coach, path], env=env)
        deadline = time.monotonic() + PROVEN_TIMEOUT
        while wanted not in orca.spoken(since):
            if process.poll() is not None:
                fail(f"the coach ended with {process.returncode}")
            if time.monotonic() > deadline:
                fail(f"Orca never said {wanted!r}: {orca.spoken(since)}")
            time.sleep(0.2)
        # Said once, and nothing of it again.
        time.sleep(3)
        said = orca.spoken(since)
        print(f"Orca said: {said}")
        if said.count(wanted) != 1:
            fail(f"Orca said {wanted!r} {said.count(wanted)} times")
        # Progress is never announced: only how the review ended.
        if any("percent" in utterance for utterance in said):
            fail(f"Orca spoke progress: {said}")
        read_by_keys(orca, env, review)
    finally:
        if process is not None:
            process.terminate()
            process.wait(timeout=30)
        orca.stop()
    print("coach Orca test passed")


if __name__ == "__main__":
    main()
