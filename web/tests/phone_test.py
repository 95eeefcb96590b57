#!/usr/bin/python3
"""The page as a player meets it, in headless Chromium through WebDriver: on a
390 px phone with touch a game played by taps, every control within the
screen, refusals and the game's end said in the status region, the game kept
over a reload; games opened from a link and from a result file; the desktop
layout and dark mode."""

import argparse
import json
import pathlib
import subprocess
import sys
import tempfile

from selenium.webdriver.common.actions import interaction
from selenium.webdriver.common.actions.action_builder import ActionBuilder
from selenium.webdriver.common.actions.pointer_input import PointerInput
from selenium.webdriver.common.by import By
from selenium.webdriver.support.ui import WebDriverWait

# The shared modules are read in place; no compiled copies in the source tree.
sys.dont_write_bytecode = True
sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent.parent / "browser"))
from local_site import Site  # noqa: E402
from webdriver_chromium import chromium  # noqa: E402

GAME = ["D4-A1", "H4-D4", "C8-G4", "H8-C8", "D4-H8", "G2-B2", "C8-C3", "H8-H4", "A1-D4", "G3-G7"]
PHONE = {"width": 390, "height": 844}
SMALLEST_SQUARE = 38  # nine squares and the row headers share 390 px
TOUCH_TARGET = 44

FAILURES = []


def expect(what, actual, expected):
    if actual != expected:
        FAILURES.append(f"{what}: got {actual!r}, expected {expected!r}")


def browser(profile, downloads, phone):
    driver = chromium(profile, PHONE if phone else None)
    driver.execute_cdp_cmd("Browser.setDownloadBehavior", {"behavior": "allow", "downloadPath": str(downloads)})
    return driver


class Page:
    def __init__(self, driver, url):
        self.d = driver
        self.url = url

    def open(self, fragment=""):
        self.d.get(self.url + fragment)
        self.wait_playable()

    def wait_playable(self):
        WebDriverWait(self.d, 20).until(
            lambda d: d.execute_script("return document.body.dataset.state") in ("playable", "failed"))
        expect("page state", self.js("return document.body.dataset.state"), "playable")

    def js(self, script, *args):
        return self.d.execute_script(script, *args)

    def square(self, name):
        return self.d.find_element(By.CSS_SELECTOR, f"#field tr:nth-child({int(name[1]) + 1}) >"
                                                    f" :nth-child({ord(name[0]) - ord('A') + 2})")

    def tap(self, element):
        """A finger's tap on the middle of an element, scrolled into view first."""
        self.js("arguments[0].scrollIntoView({block: 'center'})", element)
        actions = ActionBuilder(self.d, mouse=PointerInput(interaction.POINTER_TOUCH, "finger"))
        actions.pointer_action.move_to(element).pointer_down().pause(0.05).pointer_up()
        actions.perform()

    def tap_id(self, element_id):
        self.tap(self.d.find_element(By.ID, element_id))

    def log(self):
        return self.js("return [...document.querySelectorAll('#log tr')].slice(1)"
                       ".map(r => [...r.cells].slice(1).map(c => c.textContent))")

    def played(self):
        return ["-".join(row[:2]) for row in self.log() if row[0]]

    def text(self, element_id):
        return self.js(f"return document.getElementById('{element_id}').textContent")

    def status(self):
        return self.text("status")

    def wait_status(self, part):
        try:
            WebDriverWait(self.d, 5).until(lambda d: part in self.status())
        except Exception:  # noqa: BLE001 - the check below names what was seen
            pass
        if part not in self.status():
            FAILURES.append(f"status: {self.status()!r} does not say {part!r}")

    def rules_open(self):
        return self.js("return document.getElementById('rules').open")


def check_fits_phone(page):
    """Nothing sideways off the screen; squares as large as the width allows,
    buttons touch-sized."""
    view = page.js("return [innerWidth, document.documentElement.scrollWidth]")
    expect("viewport width and page width", view, [PHONE["width"], PHONE["width"]])
    expect("touch screen seen as coarse pointer", page.js("return matchMedia('(pointer: coarse)').matches"), True)
    boxes = page.js("""return [...document.querySelectorAll('#field td, #log td, button, summary')]
        .map(e => { const r = e.getBoundingClientRect();
                    return [e.id || e.tagName + (e.closest('table')?.id || ''), r.left, r.right, r.width, r.height]; })""")
    outside = [b[0] for b in boxes if b[1] < 0 or b[2] > PHONE["width"]]
    expect("controls reaching past the screen's sides", outside, [])
    squares = [b for b in boxes if b[0] == "TDfield"]
    expect("squares", len(squares), 81)
    small = sorted({min(b[3], b[4]) for b in squares if min(b[3], b[4]) < SMALLEST_SQUARE})
    expect("sizes of squares smaller than the width allows", small, [])
    buttons = [b for b in boxes if b[0] in ("reset", "save", "open", "review", "hint")]
    expect("buttons", len(buttons), 5)
    expect("buttons smaller than a touch target", [b for b in buttons if min(b[3], b[4]) < TOUCH_TARGET], [])
    high = [b[0] for b in boxes if b[4] > PHONE["height"]]
    expect("controls taller than the screen", high, [])


def check_refusal(page):
    """A target the rule refuses says why; the next pick clears it."""
    page.tap(page.square("E7"))
    expect("picked stone", page.text("label4"), "E7")
    page.tap(page.square("D9"))
    page.wait_status("E7-D9 is not a legal jump: D9 is not in line with E7")
    expect("moves after a refused target", page.played(), [])
    page.tap(page.square("D4"))
    expect("status after a new pick", page.status(), "")


def play_by_taps(page):
    expect("rules before the first move", page.rules_open(), True)
    for number, move in enumerate(GAME, start=1):
        source, target = move.split("-")
        if number > 1:  # the first move's stone, D4, is still picked
            page.tap(page.square(source))
        page.tap(page.square(target))
        expect(f"log after move {number}", page.played(), GAME[:number])
        if number == 1:
            expect("rules after the first move", page.rules_open(), False)
    score = page.text("label2")
    page.wait_status(f"Game over — {score} points.")
    expect("status region", page.js("const s = document.getElementById('status');"
                                    " return [s.getAttribute('role'), s.getAttribute('aria-live')]"),
           ["status", "polite"])
    page.tap(page.square("E5"))
    page.wait_status("Reset starts a new game")
    return score


def check_reload(page, score):
    log = page.log()
    page.d.refresh()
    page.wait_playable()
    expect("log after a reload", page.log(), log)
    expect("score after a reload", page.text("label2"), score)
    page.wait_status(f"Your game goes on: 10 moves. Game over — {score} points.")
    expect("rules after a reload", page.rules_open(), False)


def check_save(page, downloads, score):
    page.tap_id("save")
    page.wait_status(f"Saved as bm{score}.txt")
    WebDriverWait(page.d, 10).until(lambda d: (downloads / f"bm{score}.txt").exists())
    return downloads / f"bm{score}.txt"


def check_reset_forgets(page):
    page.tap_id("reset")
    expect("moves after Reset", page.played(), [])
    page.d.refresh()
    page.wait_playable()
    expect("moves after Reset and a reload", page.played(), [])
    expect("status after Reset and a reload", page.status(), "")


def check_link(page):
    """A link's moves replace the game, up to the first that cannot be made."""
    page.open("#moves=E7-C9,D3-D1")
    expect("moves from a link", page.played(), ["E7-C9"])
    page.wait_status("D3-D1 is not a legal jump: the 2 on D3 lands 3 squares away, not 2")
    expect("fragment once read", page.js("return location.hash"), "")
    page.open("#moves=" + ",".join(GAME[:3]))
    expect("moves from a link", page.played(), GAME[:3])
    page.wait_status("Game from the link: 3 moves.")
    page.d.refresh()
    page.wait_playable()
    expect("a link's game kept", page.played(), GAME[:3])


def check_open_file(page, saved, check):
    """A result file, picked or dropped, is checked by the core as
    brammelot-check checks it, and played when genuine."""
    verdict = json.loads(subprocess.run([check, "--json", saved], capture_output=True, text=True).stdout)
    page.tap_id("reset")
    page.d.find_element(By.ID, "file").send_keys(str(saved))
    page.wait_status(f"Opened {saved.name}: 10 moves. Game over")
    expect("moves from the file", page.played(), GAME)
    expect("score from the file", page.text("label2"), str(verdict["files"][0]["score"]))

    forged = saved.read_bytes().replace(b"A1", b"A2", 1)
    page.js("""const dt = new DataTransfer();
        dt.items.add(new File([arguments[0]], arguments[1]));
        document.body.dispatchEvent(new DragEvent('drop', {dataTransfer: dt, bubbles: true, cancelable: true}));""",
            forged.decode("ascii"), saved.name)
    page.wait_status(f"{saved.name} was not opened: line 1:")
    expect("moves after a forged file", page.played(), GAME)


def check_desktop(site, tmp):
    """A desktop window: the game at the window's size, centred; dark mode."""
    driver = browser(tmp / "desktop", tmp, phone=False)
    try:
        page = Page(driver, site.url + "index.html")
        page.open()
        box = page.js("const r = document.querySelector('.window').getBoundingClientRect();"
                      " return [r.left, innerWidth - r.right, r.width, r.height]")
        expect("window left and right margins equal", abs(box[0] - box[1]) <= 1, True)
        expect("window size", box[2:], [454, 331])
        light = page.js("return getComputedStyle(document.body).backgroundColor")
        driver.execute_cdp_cmd("Emulation.setEmulatedMedia",
                               {"features": [{"name": "prefers-color-scheme", "value": "dark"}]})
        dark = page.js("return [getComputedStyle(document.body).backgroundColor,"
                       " getComputedStyle(document.querySelector('#field')).backgroundColor]")
        expect("light page", light, "rgb(239, 239, 239)")
        expect("dark page and squares", dark, ["rgb(45, 45, 45)", "rgb(28, 28, 28)"])
    finally:
        driver.quit()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--site", required=True)
    parser.add_argument("--check", required=True)
    args = parser.parse_args()

    with tempfile.TemporaryDirectory(prefix="brammelot-phone-") as tmp, Site(args.site) as site:
        tmp = pathlib.Path(tmp)
        downloads = tmp / "downloads"
        downloads.mkdir()
        driver = browser(tmp / "phone", downloads, phone=True)
        try:
            page = Page(driver, site.url + "index.html")
            page.open()
            check_fits_phone(page)
            check_refusal(page)
            score = play_by_taps(page)
            check_reload(page, score)
            saved = check_save(page, downloads, score)
            check_reset_forgets(page)
            check_link(page)
            check_open_file(page, saved, args.check)
            check_fits_phone(page)
        finally:
            driver.quit()
        check_desktop(site, tmp)

    for failure in FAILURES:
        print("FAIL", failure)
    print("phone test:", "failed" if FAILURES else "passed")
    return 1 if FAILURES else 0


if __name__ == "__main__":
    sys.exit(main())
