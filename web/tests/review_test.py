#!/usr/bin/python3
"""The page's review and hint in headless Chromium through WebDriver: a game
opened by a link with &review settles on the very figures brammelot-solve
--review --json gives for the same saved game, every range shown on the way
holds the final figure, Cancel is handled at once while the worker searches,
a row shows its position with the played and the better move marked, and a
hint's total matches the review's. The page is served twice: with the headers
that make it cross-origin isolated, where the worker searches on two threads,
and without them, where it searches on one."""

import argparse
import json
import pathlib
import subprocess
import sys
import tempfile
import time

from selenium.webdriver.common.by import By
from selenium.webdriver.support.ui import WebDriverWait

# The shared modules are read in place; no compiled copies in the source tree.
sys.dont_write_bytecode = True
sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent.parent / "browser"))
from local_site import Site  # noqa: E402
from webdriver_chromium import chromium  # noqa: E402

# A first move that loses points, then the best play from there.
GAME = ["E7-C9", "D4-A1", "H4-D4", "H8-C3", "G2-B2", "C8-G4", "A1-D4", "G3-G7", "H7-H4", "D6-D2"]
CANCEL_WITHIN_MS = 100
REVIEW_TIMEOUT_S = 900  # a ten-move proof on one thread of a busy machine

FAILURES = []


def expect(what, actual, expected):
    if actual != expected:
        FAILURES.append(f"{what}: got {actual!r}, expected {expected!r}")


def parse_range(text):
    """'88–94' or '7' as (low, high)."""
    low, _, high = text.partition("–")
    return int(low), int(high or low)


class Panel:
    def __init__(self, driver):
        self.d = driver

    def js(self, script, *args):
        return self.d.execute_script(script, *args)

    def rows(self):
        return self.js("""return [...document.querySelectorAll('#review-table tbody tr')]
            .map(r => [...r.cells].map(c => c.textContent))""")

    def done(self):
        return self.js("return document.getElementById('analysis').dataset.done || ''")

    def progress(self):
        return self.js("return document.getElementById('progress')?.textContent || ''")

    def wait(self, condition, timeout, what):
        try:
            WebDriverWait(self.d, timeout, poll_frequency=0.1).until(lambda d: condition())
        except Exception:  # noqa: BLE001 - named below
            FAILURES.append(f"{what}: not within {timeout} s (progress {self.progress()!r})")
            return False
        return True


def native_review(solve, saved):
    run = subprocess.Popen([solve, "--review", str(saved), "--json", "--threads", "1"],
                           stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    return run


def check_cancel(panel):
    """While the worker searches, a click on Cancel is handled at once."""
    panel.js("""window.cancelLatency = null;
        document.getElementById('cancel').addEventListener('click',
            (e) => { window.cancelLatency = performance.now() - e.timeStamp; });""")
    panel.d.find_element(By.ID, "cancel").click()
    latency = panel.js("return window.cancelLatency")
    expect("Cancel handled", latency is not None, True)
    if latency is not None and latency > CANCEL_WITHIN_MS:
        FAILURES.append(f"Cancel handled after {latency:.0f} ms, more than {CANCEL_WITHIN_MS} ms")
    expect("progress after Cancel", panel.progress(), "Cancelled.")
    print(f"Cancel handled {latency:.1f} ms after the click")


def watch_review(panel):
    """The table as it firms up, until proven: every snapshot kept."""
    snapshots = []
    deadline = time.monotonic() + REVIEW_TIMEOUT_S
    while time.monotonic() < deadline and not panel.done():
        snapshots.append(panel.rows())
        time.sleep(1)
    if panel.done() != "review":
        FAILURES.append(f"review not proven within {REVIEW_TIMEOUT_S} s: {panel.progress()!r}")
    snapshots.append(panel.rows())
    return snapshots


def check_figures(snapshots, native):
    """The proven table reads the very cells brammelot-solve gives; every
    range shown on the way holds the final figure."""
    final = snapshots[-1]
    expected = [m["cells"] for m in native["moves"]]
    expect("proven table against brammelot-solve", final, expected)
    for snapshot in snapshots:
        for number, (row, truth) in enumerate(zip(snapshot, native["moves"]), start=1):
            for column, key in ((3, "best_before"), (4, "lost")):
                low, high = parse_range(row[column])
                if not low <= truth[key] <= high:
                    FAILURES.append(f"move {number} {key} shown as {row[column]}, which excludes {truth[key]}")
            if row[5] not in ("", "…") and row[5] != expected[number - 1][5]:
                FAILURES.append(f"move {number} better move shown as {row[5]!r} before the proof")


def check_summary(panel, native):
    """The summary reads the command line's items, in its words."""
    text = panel.js("return document.getElementById('summary').textContent")
    wanted = "; ".join(f"{item['label']}: {item['text']}" for item in native["summary"]["items"])
    expect("summary against brammelot-solve", text, wanted)


def check_row_marks(panel, native):
    """A row with a better move shows its position with both moves marked."""
    better = [m for m in native["moves"] if m["best_move"]]
    if not better:
        FAILURES.append("the test game has no move with a better one")
        return
    move = better[0]
    panel.d.find_elements(By.CSS_SELECTOR, "#review-table tbody tr")[move["move"] - 1].click()
    marks = panel.js("""const m = {};
        for (const td of document.querySelectorAll('#position td'))
            for (const c of td.classList) (m[c] ??= []).push(td.title);
        return m;""")
    played_from, played_to = move["played"].split("-")
    better_from, better_to = move["best_move"].split("-")

    def between(a, b):
        """The squares a jump from a to b passes over."""
        (ac, ar), (bc, br) = (ord(a[0]), int(a[1:])), (ord(b[0]), int(b[1:]))
        dc, dr = (bc > ac) - (bc < ac), (br > ar) - (br < ar)
        return [f"{chr(ac + k * dc)}{ar + k * dr}" for k in range(1, max(abs(bc - ac), abs(br - ar)))]

    expect("marked squares", {c: sorted(t) for c, t in marks.items()},
           {"from": [played_from], "to": [played_to], "jumped": sorted(between(played_from, played_to)),
            "better-from": [better_from], "better-to": [better_to],
            "better-jumped": sorted(between(better_from, better_to))})
    # Before the move its stone stands on its square and the target is empty.
    texts = panel.js("""const t = {}; for (const td of document.querySelectorAll('#position td'))
        t[td.title] = td.textContent; return t;""")
    expect("played stone and empty target", [texts.get(played_from) != "", texts.get(played_to)], [True, ""])


def check_threads(panel, isolated, threads):
    """The worker's build follows the page's isolation: it says how many
    threads it searches on once it is ready."""
    if panel.wait(lambda: panel.js("return document.getElementById('analysis').dataset.threads"), 30,
                  "worker ready"):
        expect("page cross-origin isolated", panel.js("return self.crossOriginIsolated"), isolated)
        expect("worker's threads", panel.js("return document.getElementById('analysis').dataset.threads"),
               str(threads))


def check_hint(panel, driver, url, native):
    """With seven moves played, the hint's total is the best the review found
    after the seventh move; on a page that is not isolated, on one thread."""
    driver.get(url + "#moves=" + ",".join(GAME[:7]))
    panel.wait(lambda: panel.js("return document.body.dataset.state") == "playable", 20, "page playable")
    # The whole game from the first link is kept: the page asks before this link replaces it.
    if panel.wait(lambda: panel.js("return !!document.getElementById('ask')"), 5, "question before the link"):
        driver.find_element(By.ID, "ask-yes").click()
        panel.wait(lambda: panel.js("return !document.getElementById('ask')"), 5, "the link played")
    driver.find_element(By.ID, "hint").click()
    check_threads(panel, False, 1)
    if panel.wait(lambda: panel.done() == "hint", 120, "hint proven"):
        text = panel.js("return document.getElementById('summary').textContent")
        after_seventh = native["moves"][7]["best_before"]
        if f"the most still to be had: {after_seventh} points." not in text:
            FAILURES.append(f"hint {text!r} does not say {after_seventh} points")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--site", required=True)
    parser.add_argument("--solve", required=True)
    parser.add_argument("--desktop-save", required=True)
    args = parser.parse_args()

    with tempfile.TemporaryDirectory(prefix="brammelot-review-") as tmp, Site(args.site) as isolated, \
            Site(args.site, isolated=False) as plain:
        tmp = pathlib.Path(tmp)
        (tmp / "saved").mkdir()
        saved = pathlib.Path(subprocess.run([args.desktop_save, tmp / "saved", *GAME], check=True,
                                            capture_output=True, text=True).stdout.strip())
        native_run = native_review(args.solve, saved)
        driver = chromium(tmp / "profile")
        try:
            panel = Panel(driver)
            link = "index.html#moves=" + ",".join(GAME) + "&review"
            # Without the headers: one thread, a first table at once, and Cancel.
            driver.get(plain.url + link)
            check_threads(panel, False, 1)
            first_table = []
            if panel.wait(lambda: panel.js("return document.getElementById('analysis').dataset.firstTableMs"),
                          30, "first full table"):
                first = int(panel.js("return document.getElementById('analysis').dataset.firstTableMs"))
                print(f"first full table {first} ms after asking")
                first_table = [panel.rows()]
                expect("rows of the first table", len(first_table[0]), len(GAME))
                check_cancel(panel)
            # With them: two threads, to the proof.
            driver.get(isolated.url + link)
            check_threads(panel, True, 2)
            snapshots = watch_review(panel)
            native = json.loads(native_run.communicate(timeout=REVIEW_TIMEOUT_S)[0])
            print(f"{len(snapshots)} snapshots of the table; proven: {panel.progress()}")
            expect("progress once proven", panel.progress().endswith(" on 2 threads."), True)
            check_figures(first_table + snapshots, native)
            check_summary(panel, native)
            check_row_marks(panel, native)
            check_hint(panel, driver, plain.url + "index.html", native)
        finally:
            driver.quit()
            native_run.kill()

    for failure in FAILURES:
        print("FAIL", failure)
    print("review test:", "failed" if FAILURES else "passed")
    return 1 if FAILURES else 0


if __name__ == "__main__":
    sys.exit(main())
