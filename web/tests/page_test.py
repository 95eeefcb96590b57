#!/usr/bin/python3
"""The page in headless Chromium: a whole game played by clicks, keys and a
drag, saved, and compared byte for byte with what the desktop game saves for
the same moves; then checked by brammelot-check."""

import argparse
import pathlib
import subprocess
import sys
import tempfile
import time

# The shared modules are read in place; no compiled copies in the source tree.
sys.dont_write_bytecode = True
sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent.parent / "browser"))
from local_site import Site  # noqa: E402
from webdriver_chromium import chromium, evaluate, open_playable, wait_for  # noqa: E402

# A ten-move game, and how each move is entered: "click" both squares, "drag"
# from the stone to its target, or "keys" that walk the current cell there,
# then Space picks and Enter lands. Each walk takes a different road.
MOVES = [
    ("D4", "A1", "click"), ("H4", "D4", "click"), ("C8", "G4", "keys:arrows"),
    ("H8", "C8", "keys:bottom-right"), ("D4", "H8", "drag"), ("G2", "B2", "click"),
    ("C8", "C3", "keys:top-left"), ("H8", "H4", "keys:arrows"), ("A1", "D4", "keys:corner"),
    ("G3", "G7", "click"),
]
LAST = 9  # the last column and row of squares

FAILURES = []


def expect(what, actual, expected):
    if actual != expected:
        FAILURES.append(f"{what}: got {actual!r}, expected {expected!r}")


def square(name):
    return ord(name[0]) - ord("A") + 1, int(name[1])


def key_walk(start, goal, road):
    """Keys that move the current cell from start to goal along a road."""
    (c, r), (tc, tr) = start, goal
    keys = []
    if road == "top-left":
        keys, c, r = [("Home",), ("PageUp",)], 1, 1
    elif road == "bottom-right":
        keys, c, r = [("End",), ("PageDown",)], LAST, LAST
    elif road == "corner":
        keys, c, r = [("Home", "ctrl")], 1, 1
    keys += [("ArrowRight",)] * (tc - c) + [("ArrowLeft",)] * (c - tc)
    keys += [("ArrowDown",)] * (tr - r) + [("ArrowUp",)] * (r - tr)
    return keys


class Browser:
    """Input through the browser's own input path, as a user's would."""

    KEYS = {
        "ArrowLeft": 37, "ArrowUp": 38, "ArrowRight": 39, "ArrowDown": 40,
        "Home": 36, "End": 35, "PageUp": 33, "PageDown": 34,
        "Tab": 9, "Enter": 13, " ": 32,
    }
    CODES = {" ": "Space"}
    TEXTS = {" ": " ", "Enter": "\r"}
    MODIFIERS = {"alt": 1, "ctrl": 2, "shift": 8}

    def __init__(self, driver):
        self.d = driver

    def evaluate(self, expression):
        return evaluate(self.d, expression)

    def wait_for(self, expression, timeout=30):
        return wait_for(self.d, expression, timeout)

    def cdp(self, method, **params):
        return self.d.execute_cdp_cmd(method, params)

    def mouse(self, kind, x, y, pressed=True, click_count=1):
        self.cdp("Input.dispatchMouseEvent", type=kind, x=x, y=y, button="left",
                 buttons=1 if pressed else 0, clickCount=click_count)

    def click(self, x, y):
        self.mouse("mousePressed", x, y)
        self.mouse("mouseReleased", x, y, pressed=False)

    def key(self, name, *modifiers):
        """Presses and releases a key by its DOM name, with modifiers by name."""
        mask = sum(self.MODIFIERS[m] for m in modifiers)
        common = dict(key=name, code=self.CODES.get(name, name),
                      windowsVirtualKeyCode=self.KEYS[name], modifiers=mask)
        text = self.TEXTS.get(name) if not mask else None
        if text:
            self.cdp("Input.dispatchKeyEvent", type="keyDown", text=text, **common)
        else:
            self.cdp("Input.dispatchKeyEvent", type="rawKeyDown", **common)
        self.cdp("Input.dispatchKeyEvent", type="keyUp", **common)


class Page:
    def __init__(self, browser):
        self.b = browser

    def centre_of(self, element):
        """The middle of an element given as a script expression."""
        return tuple(self.b.evaluate(
            f"(() => {{ const r = ({element}).getBoundingClientRect();"
            " return [r.x + r.width / 2, r.y + r.height / 2]; })()"))

    def centre(self, table, col, row):
        return self.centre_of(f"document.querySelector('#{table}').rows[{row}].cells[{col}]")

    def current(self, table="field"):
        d = self.b.evaluate(f"Object.assign({{}}, document.querySelector('#{table} td.current').dataset)")
        return int(d["col"]), int(d["row"])

    def focus(self):
        """Where the focus is: a grid's name with its cell, or a button's id."""
        return self.b.evaluate(
            "(() => { const e = document.activeElement; const t = e.closest('table');"
            " return t ? [t.id, +e.dataset.col, +e.dataset.row] : [e.id]; })()")

    def texts(self, table):
        return self.b.evaluate(
            f"[...document.querySelector('#{table}').rows].map(r => [...r.cells].map(c => c.textContent))")

    def stone(self, name):
        col, row = square(name)
        return self.texts("field")[row][col]

    def label(self, n):
        return self.b.evaluate(f"document.querySelector('#label{n}').textContent")

    def walk(self, goal, road):
        for key in key_walk(self.current(), square(goal), road):
            self.b.key(*key)
        expect(f"current cell after walking to {goal}", self.current(), square(goal))

    def move(self, source, target, how):
        if how == "click":
            self.b.click(*self.centre("field", *square(source)))
            expect(f"picked stone after clicking {source}", self.label(4), source)
            self.b.click(*self.centre("field", *square(target)))
        elif how == "drag":
            self.b.mouse("mousePressed", *self.centre("field", *square(source)))
            self.b.mouse("mouseMoved", *self.centre("field", *square(target)))
            self.b.mouse("mouseReleased", *self.centre("field", *square(target)), pressed=False)
        else:
            road = how.split(":")[1]
            self.walk(source, road)
            self.b.key(" ")
            expect(f"picked stone after Space on {source}", self.label(4), source)
            self.walk(target, road)
            # The pick stays marked where the cursor left it.
            expect(f"picked square with the cursor on {target}",
                   self.b.evaluate("[...document.querySelectorAll('#field td.picked')]"
                                   ".map(c => c.getAttribute('aria-label'))"), [f"{source}, {self.stone(source)}, picked"])
            self.b.key("Enter")


def desktop_save(tool, folder, moves):
    folder.mkdir()
    name = subprocess.run([tool, folder, *moves], check=True, capture_output=True, text=True).stdout.strip()
    return pathlib.Path(name)


def download(folder, press_save, timeout=10):
    """Presses "Save" and waits for the browser to finish the download: a new
    file in the folder, with no partial download beside it."""
    before = set(folder.iterdir())
    press_save()
    deadline = time.monotonic() + timeout
    while True:
        new = set(folder.iterdir()) - before
        if new and not any(f.suffix == ".crdownload" for f in new):
            if len(new) != 1:
                raise RuntimeError(f"one Save downloaded {sorted(f.name for f in new)}")
            return new.pop()
        if time.monotonic() > deadline:
            raise TimeoutError(f"no download within {timeout} s")
        time.sleep(0.05)


def check_accessibility(b):
    """What a screen reader gets from the browser: two named, read-only grids
    whose squares and log cells are grid cells under their headers."""
    nodes = [n for n in b.cdp("Accessibility.getFullAXTree")["nodes"] if not n.get("ignored")]
    role = lambda n: n.get("role", {}).get("value")  # noqa: E731
    props = lambda n: {p["name"]: p["value"].get("value") for p in n.get("properties", [])}  # noqa: E731
    grids = {n.get("name", {}).get("value"): props(n).get("readonly") for n in nodes if role(n) == "grid"}
    expect("grids", grids, {"Field": True, "Move log": True})
    counts = {r: sum(role(n) == r for n in nodes) for r in ("gridcell", "columnheader", "rowheader")}
    expect("cells by role", counts, {"gridcell": LAST * LAST + 3 * 10, "columnheader": (LAST + 1) + 4,
                                     "rowheader": LAST + 10})
    # The document itself counts as focused too, being the active one.
    focused = [n for n in nodes if props(n).get("focused") and role(n) != "RootWebArea"]
    expect("focused cell is a selected grid cell", [(role(n), props(n).get("selected")) for n in focused],
           [("gridcell", True)])


def check_tab_order(page, b):
    expect("focus at the start", page.focus(), ["field", 1, 1])
    # As on the screen: the log beside the field, then Save left of Reset.
    order = [["log", 1, 1], ["save"], ["reset"]]
    for expected in order:
        b.key("Tab")
        expect("focus after Tab", page.focus(), expected)
    for expected in reversed([["field", 1, 1]] + order[:-1]):
        b.key("Tab", "shift")
        expect("focus after Shift+Tab", page.focus(), expected)


def check_log_keys(page, b):
    """The log's own current cell moves by keys, and the game does not notice."""
    b.key("Tab")
    b.key("End", "ctrl")
    expect("log cell after Ctrl+End", page.current("log"), (3, 10))
    b.key("Home")
    b.key(" ")
    expect("picked stone after Space in the log", page.label(4), "")
    b.key("Tab", "shift")


def check_drag_steps(page, b):
    """Held off the squares, the pointer steps the current cell to the edge."""
    b.mouse("mousePressed", *page.centre("field", 5, 5))
    x, y = page.centre("field", 0, 0)
    b.mouse("mouseMoved", x - 40, y - 40)
    b.wait_for("document.querySelector('#field td.current').dataset.col === '1'"
               " && document.querySelector('#field td.current').dataset.row === '1'", timeout=5)
    b.mouse("mouseReleased", x - 40, y - 40, pressed=False)


def play_game(page, b, played):
    """The ten moves, each checked in the log as it is made, then the whole log
    and the score against the desktop's file."""
    for number, (source, target, how) in enumerate(MOVES, start=1):
        page.move(source, target, how)
        expect(f"log row {number}", page.texts("log")[number][1:3], [source, target])
        expect(f"labels after move {number}", [page.label(n) for n in (1, 4, 5)], ["Van", "", ""])
    lines = played.read_bytes().decode("ascii").split("\r\n")[:10]
    expect("log against the desktop's file", [row[1:] for row in page.texts("log")[1:]],
           [line.split() for line in lines])
    expect("file name against the score", f"bm{page.label(2)}.txt", played.name)
    # The game is over: a click on a stone picks nothing.
    b.click(*page.centre("field", 6, 6))
    expect("picked stone after the game", page.label(4), "")


def check_saves(page, b, downloads, played, unplayed, check):
    """Save by the mouse after the game, then Reset and Save by the keyboard."""
    saved = download(downloads, lambda: b.click(*page.centre_of("document.querySelector('#save')")))
    expect("downloaded file name", saved.name, played.name)
    expect("downloaded bytes", saved.read_bytes(), played.read_bytes())
    verdict = subprocess.run([check, saved], capture_output=True, text=True)
    expect("brammelot-check exit status", verdict.returncode, 0)
    expect("brammelot-check verdict", verdict.stdout.split()[:2], ["OK", page.label(2)])

    b.key("Tab")
    expect("focus on Reset", page.focus(), ["reset"])
    b.key(" ")
    expect("score after Reset", page.label(2), "0")
    b.key("Tab", "shift")
    fresh = download(downloads, lambda: b.key("Enter"))
    expect("file after Reset", (fresh.name, fresh.read_bytes()), (unplayed.name, unplayed.read_bytes()))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--site", required=True)
    parser.add_argument("--desktop-save", required=True)
    parser.add_argument("--check", required=True)
    args = parser.parse_args()

    with tempfile.TemporaryDirectory(prefix="brammelot-web-") as tmp:
        tmp = pathlib.Path(tmp)
        played = desktop_save(args.desktop_save, tmp / "desktop", [f"{s}-{t}" for s, t, _ in MOVES])
        unplayed = desktop_save(args.desktop_save, tmp / "desktop-new", [])
        downloads = tmp / "downloads"
        downloads.mkdir()
        with Site(args.site) as site:
            driver = chromium(tmp / "browser")
            try:
                b = Browser(driver)
                b.cdp("Browser.setDownloadBehavior", behavior="allow", downloadPath=str(downloads))
                open_playable(driver, site.url + "index.html")
                page = Page(b)
                start = page.texts("field")
                check_accessibility(b)
                check_tab_order(page, b)
                check_log_keys(page, b)
                play_game(page, b, played)
                check_drag_steps(page, b)
                check_saves(page, b, downloads, played, unplayed, args.check)
                expect("field after Reset", page.texts("field"), start)
            finally:
                driver.quit()

    for failure in FAILURES:
        print("FAIL", failure)
    print("page test:", "failed" if FAILURES else "passed")
    return 1 if FAILURES else 0


if __name__ == "__main__":
    sys.exit(main())
