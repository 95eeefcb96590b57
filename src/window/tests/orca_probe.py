#!/usr/bin/python3
"""The real game played with the screen reader Orca running with its default
settings, speaking through speech-dispatcher's silent output module. Each step
is a key, a click or a cell's press action; the test reads what Orca says in
its debug log ("SPEECH OUTPUT" lines) and fails when a wanted utterance does
not come. Exits 1 on a failure, 77 when the accessibility bus cannot start.

Runs on its own X display and session bus:
    on_virtual_display dbus-run-session -- orca_probe.py BRAMMELOT
"""

import os
import re
import shutil
import subprocess
import sys
import tempfile
import threading
import time

import pyatspi

from desktop_bus import TIMEOUT, application, fail, switch_on_assistive_technology
SPOKEN = re.compile(r"SPEECH OUTPUT: '(.*?)' ?\{")

# A whole game of ten moves, its points and the score after each.
GAME = [("D7", "I2", 9), ("H8", "H3", 12), ("C3", "H8", 14), ("B5", "E5", 7), ("B2", "B5", 4),
        ("G2", "B2", 11), ("C6", "C9", 6), ("G3", "C7", 10), ("H8", "C8", 9), ("C9", "C6", 7)]


def quiet_home():
    """Folders of the test's own, so that no settings of the machine's user
    reach Orca, and speech goes to the silent output module and no sound card."""
    home = tempfile.mkdtemp(prefix="orca-probe-")
    env = dict(os.environ, HOME=home, XDG_CONFIG_HOME=f"{home}/config", XDG_DATA_HOME=f"{home}/data",
               XDG_CACHE_HOME=f"{home}/cache", LANG="C.UTF-8", LANGUAGE="")
    os.makedirs(f"{home}/config/speech-dispatcher")
    with open(f"{home}/config/speech-dispatcher/speechd.conf", "w", encoding="ascii") as conf:
        conf.write('AddModule "dummy" "sd_dummy" ""\nDefaultModule dummy\nAudioOutputMethod "libao"\n')
    with open(f"{home}/.libao", "w", encoding="ascii") as libao:
        libao.write("default_driver=null\n")
    return env


class Orca:
    """Orca with its debug log on a terminal, which it writes line by line."""

    def __init__(self, env):
        self.lines = []
        self.lock = threading.Lock()
        self.process = subprocess.Popen(["script", "-q", "-f", "-c", "orca --debug-file /dev/tty", "/dev/null"],
                                        stdin=subprocess.DEVNULL, stdout=subprocess.PIPE, env=env,
                                        text=True, errors="replace")
        threading.Thread(target=self.read, daemon=True).start()

    def read(self):
        for line in self.process.stdout:
            with self.lock:
                self.lines.append(line)

    def spoken(self, since=0):
        with self.lock:
            lines = self.lines[since:]
        return [m.group(1) for m in map(SPOKEN.search, lines) if m]

    def mark(self):
        with self.lock:
            return len(self.lines)

    def hear(self, what, since, *wanted):
        """Waits until Orca has said each wanted utterance, in this order."""
        deadline = time.monotonic() + TIMEOUT
        while True:
            said = self.spoken(since)
            rest = list(wanted)
            for utterance in said:
                if rest and utterance == rest[0]:
                    rest.pop(0)
            if not rest:
                print(f"{what}: {said}")
                return said
            if time.monotonic() > deadline:
                fail(f"{what}: Orca said {said}, not {rest[0]!r}")
            time.sleep(0.1)

    def stop(self):
        self.process.terminate()
        self.process.wait(timeout=10)


def start_orca(env):
    """Orca, once it has said it is on. Now and then a start on a fresh bus
    says nothing at all; a second start has always spoken."""
    for attempt in (1, 2):
        orca = Orca(env)
        deadline = time.monotonic() + TIMEOUT / 2
        while time.monotonic() < deadline:
            if "Screen reader on." in orca.spoken():
                print(f"Orca starts: {orca.spoken()}")
                return orca
            time.sleep(0.1)
        orca.stop()
        print(f"Orca start {attempt}: silent after {TIMEOUT / 2:.0f} s")
    fail("Orca never said it was on")


def xdotool(env, *args):
    subprocess.run(["xdotool", *args], check=True, timeout=TIMEOUT, env=env)


def main():
    brammelot = sys.argv[1]
    for tool in ("orca", "speech-dispatcher", "script", "xdotool"):
        if shutil.which(tool) is None:
            fail(f"{tool} is missing; scripts/install-deps installs it")
    env = quiet_home()
    switch_on_assistive_technology()
    orca = start_orca(env)
    game = None
    try:
        game = subprocess.Popen([brammelot], env=env)
        play(orca, env)
        if game.poll() is not None:
            fail(f"the game ended with {game.returncode}")
    finally:
        if game is not None:
            game.terminate()
            game.wait(timeout=10)
        orca.stop()
    print("Orca test passed")


def play(orca, env):
    window = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--name", "^Brammelot$"], check=True,
                            capture_output=True, text=True, timeout=TIMEOUT, env=env).stdout.split()[0]
    xdotool(env, "windowfocus", "--sync", window)
    orca.hear("the window opens", 0, "Brammelot frame.", "A1, leeg.")

    def keys(what, names, *wanted):
        since = orca.mark()
        xdotool(env, "key", "--delay", "100", *names)
        orca.hear(what, since, *wanted)

    def click_at(what, x, y, *wanted):
        since = orca.mark()
        xdotool(env, "mousemove", str(x), str(y), "click", "1")
        return orca.hear(what, since, *wanted)

    app = application()
    controls = {c.name: c for c in app.getChildAtIndex(0)}
    field = controls["Speelveld"]

    def square(name):
        return field.getChildAtIndex(int(name[1]) * 10 + ord(name[0]) - ord("A") + 1)

    def stone(name):
        return square(name).name.split(", ")[1]

    def click(what, name, *wanted):
        x, y, width, height = square(name).queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        return click_at(what, x + width // 2, y + height // 2, *wanted)

    def press(what, name, *wanted):
        cell = square(name)
        action = cell.queryAction()
        names = [action.getName(i) for i in range(action.nActions)]
        if not cell.name.startswith(name + ", ") or "Press" not in names:
            fail(f"{name}: the cell reads {cell.name!r} with the actions {names}")
        since = orca.mark()
        action.doAction(names.index("Press"))
        orca.hear(what, since, *wanted)

    # Each arrow key selects the square it reaches, as a click would.
    keys("Right: where the cursor is", ["Right"], "B1, leeg.")
    keys("Down: the stone picked", ["Down"], "B2, 2.", "B2 opgepakt, een 2.")
    keys("Down: no jump, the pick dropped", ["Down"], "B3, 3.", "B3, 3. Geen zet, B2 losgelaten.")

    score = 0
    for number, (start, target, points) in enumerate(GAME, start=1):
        score += points
        picked = f"{start} opgepakt, een {stone(start)}."
        moved = f"{start} naar {target}, {points} punten, stand {score}."
        if number == 10:
            moved = moved[:-1] + f". Spel afgelopen, {score} punten."
        if number == 1:
            press("move 1 by press actions: the pick", start, picked)
            press("move 1 by press actions: the jump", target, moved)
        else:
            click(f"move {number}: the pick", start, picked)
            click(f"move {number}: the jump", target, moved)

    # The game is over: the cursor still says where it is, and nothing is
    # picked. Asked before Orca's own keys, whose listener round trips can time
    # out in Qt and swallow the key after them.
    since = orca.mark()
    keys("after the game, the cursor up from C6", ["Up"], f"C5, {stone('C5')}.")
    time.sleep(2)
    if any("opgepakt" in utterance for utterance in orca.spoken(since)):
        fail(f"a stone was picked after the game: {orca.spoken(since)}")

    # Orca's "read status" in its desktop layout: Insert+KP_Enter, twice.
    keys("read status", ["Insert+KP_Enter", "Insert+KP_Enter"], f"Punten: {score}, spel afgelopen statusbar.")

    x, y, width, height = controls["Reset"].queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    click_at("Reset", x + width // 2, y + height // 2, "nieuw spel.")
    keys("read status after Reset", ["Insert+KP_Enter", "Insert+KP_Enter"], "Punten: 0 statusbar.")


if __name__ == "__main__":
    main()
