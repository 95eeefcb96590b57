#!/usr/bin/python3
"""Saves a picture of the page on a 390 px phone, as a player holding it sees
it (touch emulated, the whole page top to bottom): a few moves into a game,
the review of a whole game a few seconds in, its first move's row shown, a
first visit's screen with the walk-through's stone picked, the screen just
after a tap on Hint, or a row's best line stepped on the small field while
the review proves.

Usage: phone_screenshot.py SITE_FOLDER OUTPUT.png [dark|review|first|answer|line]
"""

import pathlib
import sys

# The shared modules are read in place; no compiled copies in the source tree.
sys.dont_write_bytecode = True
from screenshot import BOX, capture, save_picture  # noqa: E402

MOVES = "D4-A1,H4-D4,C8-G4"
# A first move that loses points, then the best play from there.
REVIEWED = "E7-C9,D4-A1,H4-D4,H8-C3,G2-B2,C8-G4,A1-D4,G3-G7,H7-H4,D6-D2"


def main():
    kinds = ("dark", "review", "first", "answer", "line")
    if len(sys.argv) not in (3, 4) or sys.argv[3:] and sys.argv[3] not in kinds:
        print(f"usage: phone_screenshot.py SITE_FOLDER OUTPUT.png [{'|'.join(kinds)}]", file=sys.stderr)
        return 2
    kind = sys.argv[3] if len(sys.argv) == 4 else ""
    dark, review, first = kind == "dark", kind in ("review", "line"), kind == "first"

    def show(driver, url):
        if first:
            # The screen as a newcomer holds it, once the 1 on E7 is picked.
            driver.get(url)
            driver.execute_script("""return new Promise((done) => { const wait = () =>
                document.body.dataset.state ? done() : setTimeout(wait, 20); wait(); })""")
            driver.execute_script("document.querySelector('#field tr:nth-child(8) > :nth-child(6)')"
                                  ".dispatchEvent(new MouseEvent('mousedown', {bubbles: true, button: 0, detail: 1}))")
            return capture(driver, [0, 0, 390, 844])
        if kind == "answer":
            # The screen as it stands just after a tap on Hint, eight moves in.
            driver.get(f"{url}#moves={REVIEWED.rsplit(',', 2)[0]}")
            driver.execute_script("""return new Promise((done) => { const wait = () =>
                document.body.dataset.state ? done() : setTimeout(wait, 20); wait(); })""")
            driver.execute_script("scrollTo(0, 0); document.getElementById('hint').click()")
            driver.execute_async_script("""const done = arguments[0]; const wait = () =>
                document.getElementById('analysis').dataset.done ? setTimeout(done, 300)
                    : setTimeout(wait, 100); wait();""")
            return capture(driver, driver.execute_script("return [scrollX, scrollY, 390, 844]"))
        if dark:
            driver.execute_cdp_cmd("Emulation.setEmulatedMedia", {
                "features": [{"name": "prefers-color-scheme", "value": "dark"}]})
        driver.get(f"{url}#moves=" + (f"{REVIEWED}&review" if review else MOVES))
        driver.execute_script("""return new Promise((done) => { const wait = () =>
            document.body.dataset.state ? done() : setTimeout(wait, 20); wait(); })""")
        if not review:
            return capture(driver)
        # The proof takes minutes on one thread; the picture shows the first
        # table, with its ranges, a few seconds in, and the review alone.
        driver.execute_async_script("""const done = arguments[0]; const wait = () =>
            document.getElementById('analysis').dataset.firstTableMs ? setTimeout(done, 3000)
                : setTimeout(wait, 100); wait();""")
        driver.execute_script("document.querySelector('#review-table tbody tr').click();"
                              "document.getElementById('analysis').scrollIntoView();")
        if kind == "line":
            # Two jumps into the first row's best line, while the proof goes on.
            driver.execute_script("const forward = document.getElementById('line-forward');"
                                  " forward.click(); forward.click();")
            top = driver.execute_script(BOX, "#key")
            bottom = driver.execute_script(BOX, "#line")
            return capture(driver, [0, top[1] - 8, 390, bottom[1] + bottom[3] - top[1] + 16])
        return capture(driver, driver.execute_script(BOX, "#analysis"))

    save_picture(pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2]), show, {"width": 390, "height": 844})
    return 0


if __name__ == "__main__":
    sys.exit(main())
