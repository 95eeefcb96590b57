#!/usr/bin/python3
"""The real coach with the screen reader Orca running with its default
settings, as the game's Orca test runs it: the coach opens a saved game, and
once its review is proven Orca says so once, with the best game and the points
lost that `brammelot-solve --review --json` gives for the same file, wherever
the focus is. Exits 1 on a failure, 77 when the accessibility bus cannot start.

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
from orca_probe import quiet_home, start_orca  # noqa: E402

PROVEN_TIMEOUT = 1500


def main():
    coach, solve, path = sys.argv[1:4]
    for tool in ("orca", "speech-dispatcher", "script"):
        if shutil.which(tool) is None:
            fail(f"{tool} is missing; scripts/install-deps installs it")
    summary = json.loads(subprocess.run([solve, "--review", path, "--json"], check=True, capture_output=True,
                                        text=True).stdout)["summary"]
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
    finally:
        if process is not None:
            process.terminate()
            process.wait(timeout=30)
        orca.stop()
    print("coach Orca test passed")


if __name__ == "__main__":
    main()
