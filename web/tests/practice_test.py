#!/usr/bin/python3
"""Practice on a 390 px phone with touch, in headless Chromium through
WebDriver: a game with three mistakes reviewed, its positions practised as a
deck (a wrong try, the answer in steps, a right try, one solved at the first
try), the live region saying settled judgements only, the deck kept over a
reload, the player's own game back at the end; then trying again from a row
of the review, each move judged. With --kept-too-long alone: a kept deck far
longer than any deck (a tampered local storage) refused whole, the page
playing on, and the deck forgotten only when the player says so.

Usage: practice_test.py --site FOLDER [--isolated] [--kept-too-long]"""

import argparse
import json
import pathlib
import re
import sys
import tempfile

from selenium.webdriver.support.ui import WebDriverWait

sys.dont_write_bytecode = True
sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent.parent / "browser"))
sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
from local_site import Site  # noqa: E402
from phone_test import FAILURES, Page, browser, expect  # noqa: E402

# Seven moves of a best game, then three that lose points: 5, 5 and 1.
GAME = ["D4-A1", "H4-D4", "C8-G4", "H8-C8", "D4-H8", "G2-B2", "C8-C3", "H2-F4", "D3-G3", "A1-D4"]
LOST = [5, 5, 1]


def tap_move(page, move):
    page.tap(page.square(move[:2]))
    page.tap(page.square(move[3:]))


def text(page, element_id):
    return page.js(f"return document.getElementById('{element_id}')?.textContent ?? null")


def wait_text(page, element_id, pattern, seconds=120):
    """Waits until the element's text matches; its text."""
    try:
        WebDriverWait(page.d, seconds, poll_frequency=0.1).until(
            lambda d: re.search(pattern, text(page, element_id) or ""))
    except Exception:  # noqa: BLE001 - the failure names what was seen
        FAILURES.append(f"#{element_id}: {text(page, element_id)!r} never matched {pattern!r}")
    return text(page, element_id) or ""


def kept_deck(page):
    return json.loads(page.js("return localStorage.getItem('brammelot.practiceDeck')") or "null")


def listen_to_live_region(page):
    """Every text the live region takes, as a screen reader would hear it."""
    page.js("""if (window.heard) { window.heard = []; return; }
        window.heard = [];
        new MutationObserver(() => { const t = document.getElementById('practice-said').textContent;
            if (t) window.heard.push(t); }).observe(document.getElementById('practice-said'),
            {childList: true, characterData: true, subtree: true});""")


def played(page):
    return page.js("return [...document.querySelectorAll('#log tr')].slice(1)"
                   ".map(r => [...r.cells].slice(1, 3).map(c => c.textContent).join('-')).filter(m => m !== '-')")


def review(page):
    page.open("#moves=" + ",".join(GAME) + "&review")
    WebDriverWait(page.d, 900, poll_frequency=0.5).until(
        lambda d: page.js("return document.getElementById('analysis').dataset.done") == "review")


def practise_deck(page):
    """The reviewed game's three mistakes as a deck: a wrong try, the answer
    in three steps, a right try; the next one right at the first try."""
    offer = wait_text(page, "practise-mistakes", r"Practise", 10)
    expect("the review's offer", offer, "Practise my mistakes (3)")
    page.tap_id("practise-mistakes")
    prompt = wait_text(page, "practice-prompt", r"Find a move")
    expect("the first position's prompt", re.sub(r"\(\d+ more", "(N more", prompt),
           "Find a move that keeps the best total (N more points are still to be had). The game played H2-F4 here.")
    expect("the field at the first mistake", played(page), GAME[:7])
    expect("the deck's count", text(page, "practice-count"), "3 positions to practise; 0 solved at the first try.")
    listen_to_live_region(page)

    tap_move(page, GAME[7])
    said = wait_text(page, "practice-said", r"Try again|Solved")
    expect("a wrong try", said, f"{GAME[7]} loses {LOST[0]} points. Try again.")
    expect("the position back after a wrong try", played(page), GAME[:7])
    expect("a wrong try kept", kept_deck(page)["positions"][0]["wrong_tries"], 1)

    steps = []
    for step in range(3):
        page.tap_id("practice-hint")
        WebDriverWait(page.d, 30).until(
            lambda d: page.js("return document.querySelectorAll('#practice-hints li').length") == step + 1)
        steps.append(page.js("return [...document.querySelectorAll('#practice-hints li')].pop().textContent"))
    expect("no fourth step offered", page.js("return document.getElementById('practice-hint').hidden"), True)
    stone = re.fullmatch(r"Move the (\d) on ([A-I][1-9])\.", steps[0])
    lands = re.fullmatch(r"Move the (\d) on ([A-I][1-9]) to ([A-I][1-9]): \d+ points?\.", steps[1])
    expect("step one names the stone only", bool(stone), True)
    expect("step two says where it lands", bool(lands) and lands.group(2) == (stone and stone.group(2)), True)
    expect("step three is the line", steps[2].startswith(f"The best line: {lands.group(2)}-{lands.group(3)}")
           if lands else steps[2], True)

    if lands:
        tap_move(page, f"{lands.group(2)}-{lands.group(3)}")
    said = wait_text(page, "practice-said", r"Solved")
    expect("a right try", re.sub(r"best: \d+", "best: N", said), f"{lands.group(2)}-{lands.group(3)} keeps the"
           " best: N. Solved." if lands else said)
    wait_text(page, "practice-count", "^2 positions")
    expect("solved after a hint is not at the first try", text(page, "practice-count"),
           "2 positions to practise; 0 solved at the first try.")

    page.tap_id("practice-next")
    wait_text(page, "practice-prompt", "The game played D3-G3 here")
    best = kept_deck(page)["positions"][0]["best_line"].split(",")[0]
    tap_move(page, best)
    wait_text(page, "practice-said", rf"{best} keeps the best")
    wait_text(page, "practice-count", "^1 position ")
    expect("solved at the first try", text(page, "practice-count"), "1 position to practise; 1 solved at the first try.")
    heard = page.js("return window.heard")
    expect("the live region said only settled judgements and steps",
           [h for h in heard if "proving" in h or "judging" in h or "–" in h], [])
    expect("every judgement said", sum(("Try again" in h or "Solved" in h) for h in heard), 3)


def deck_kept(page):
    """After a reload the deck is offered where it was left, and Back to my
    game puts the reviewed game back on the field."""
    page.d.refresh()
    page.wait_playable()
    offer = wait_text(page, "practise-kept", r"Practise", 20)
    expect("the kept deck's offer", offer, "Practise (1)")
    kept = kept_deck(page)
    expect("the kept deck", (len(kept["positions"]), kept["solved_at_first_try"],
                             kept["positions"][0]["played"]), (1, 1, GAME[9]))
    page.tap_id("practise-kept")
    wait_text(page, "practice-prompt", f"The game played {GAME[9]} here")
    expect("the last position on the field", played(page), GAME[:9])
    expect("the count kept", text(page, "practice-count"), "1 position to practise; 1 solved at the first try.")
    page.tap_id("practice-end")
    expect("the player's game back", played(page), GAME)
    expect("practice closed", page.js("return document.getElementById('practice').hidden"), True)


def try_again(page):
    """From the review's row of move 9: the game's first eight moves, then the
    player's, each judged; Back takes the player's move back, and at the end
    the reviewed game is back."""
    page.tap(page.d.find_elements("css selector", "#review-table tbody tr")[8])
    expect("the row's offer", wait_text(page, "try-again", "Try again", 10), "Try again from move 9")
    page.tap_id("try-again")
    wait_text(page, "practice-title", "Try again from move 9", 10)
    expect("the field before move 9", played(page), GAME[:8])
    listen_to_live_region(page)
    tap_move(page, GAME[8])
    said = wait_text(page, "practice-said", r"^Move 9")
    expect("the game's own move judged", said, f"Move 9, {GAME[8]} loses {LOST[1]}.")
    tap_move(page, GAME[9])
    said = wait_text(page, "practice-said", r"^Move 10")
    expect("the next move judged", said, f"Move 10, {GAME[9]} loses {LOST[2]}.")
    expect("both moves listed", page.js("return document.querySelectorAll('#practice-moves li').length"), 2)
    page.tap_id("practice-back")
    expect("Back takes the last move back", played(page), GAME[:9])
    expect("its judgement gone", page.js("return document.querySelectorAll('#practice-moves li').length"), 1)
    page.tap_id("practice-end")
    expect("the reviewed game back", played(page), GAME)


def kept_too_long(page):
    """A kept deck of 1.6 million characters: once handed to the core as a
    string it ran past the core's stack. Refused whole, and kept as it is
    until the player says to forget it; the field plays on meanwhile."""
    position = ('{"moves":"' + ",".join(GAME[:7]) + '","played":"H2-F4","best":50,"lost":5,'
                '"best_line":"' + ",".join(GAME[7:]) + '","wrong_tries":0,"hints":0}')
    count = 1_600_000 // len(position)
    page.js("localStorage.setItem('brammelot.practiceDeck', '{\"version\":1,\"solved_at_first_try\":0,"
            "\"positions\":[' + Array(arguments[1]).fill(arguments[0]).join(',') + ']}')", position, count)
    kept = page.js("return localStorage.getItem('brammelot.practiceDeck').length")
    page.d.refresh()
    page.wait_playable()
    expect("the kept deck's offer", wait_text(page, "practise-kept", r"Practise", 20), f"Practise ({count})")
    page.tap_id("practise-kept")
    said = wait_text(page, "practice-said", r"not read|stopped", 60)
    expect("the refusal", said, "The kept deck was not read: it is longer than 32768 characters,"
           " more than a deck takes.")
    expect("the kept deck untouched", page.js("return localStorage.getItem('brammelot.practiceDeck').length"), kept)
    tap_move(page, GAME[0])
    expect("the field plays on", played(page), GAME[:1])
    if not page.js("return document.getElementById('practice-forget') !== null"):
        FAILURES.append("no way offered to forget the kept deck")
        return
    page.tap_id("practice-forget")
    wait_text(page, "practice-prompt", "The deck is empty", 30)
    expect("the deck forgotten at the player's word",
           page.js("return localStorage.getItem('brammelot.practiceDeck')"), None)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--site", required=True)
    parser.add_argument("--isolated", action="store_true", help="serve cross-origin isolated: the worker on two threads")
    parser.add_argument("--kept-too-long", action="store_true", help="only a kept deck too long to be one")
    args = parser.parse_args()
    with tempfile.TemporaryDirectory(prefix="brammelot-practice-") as tmp, \
            Site(args.site, isolated=args.isolated) as site:
        tmp = pathlib.Path(tmp)
        url = site.url + "index.html"
        driver = browser(tmp / "profile", tmp, phone=True)
        try:
            page = Page(driver, url)
            if args.kept_too_long:
                page.open()
                kept_too_long(page)
                return report()
            review(page)
            try_again(page)
            practise_deck(page)
            deck_kept(page)
        finally:
            driver.quit()
    return report()


def report():
    for failure in FAILURES:
        print("FAIL", failure)
    print("practice test:", "failed" if FAILURES else "passed")
    return 1 if FAILURES else 0


if __name__ == "__main__":
    sys.exit(main())
