#!/usr/bin/python3
"""The page as a player meets it, in headless Chromium through WebDriver: on a
390 px phone with touch a game played by taps, every control within the
screen, refusals and the game's end said in the status region, the game kept
over a reload; games opened from a link and from a result file; the desktop
layout and dark mode. Then what a first visit teaches, links that must not
wipe a kept game, answers brought into view and cleared once out of date,
the page while its core loads, and the page offline after one visit."""

import argparse
import json
import pathlib
import shutil
import subprocess
import sys
import tempfile
import time

from selenium.common.exceptions import StaleElementReferenceException
from selenium.webdriver.common.actions import interaction
from selenium.webdriver.common.actions.action_builder import ActionBuilder
from selenium.webdriver.common.actions.pointer_input import PointerInput
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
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

    def answer(self, choice):
        """Taps a choice of the link's question; the dialog's close event, which
        plays the link or not, comes as a later task."""
        self.tap_id(choice)
        WebDriverWait(self.d, 5).until(lambda d: self.js("return !document.getElementById('ask')"))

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
    """A link's moves replace a game not under way; one that cannot be
    played to its end changes nothing and says why."""
    page.open("#moves=E7-C9,D3-D1")
    expect("moves from a broken link", page.played(), [])
    page.wait_status("The link was not opened: D3-D1 is not a legal jump: the 2 on D3 lands 3 squares away, not 2")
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


def classes(page, name):
    return page.js("return [...arguments[0].classList].sort()", page.square(name))


def check_first_visit(page):
    """A first visit: the rule by the field and the buttons on the first
    screen, a walk through one move; the picked stone unlike the cursor, its
    targets marked from the core's rule; another stone picks that one; a
    quick second tap counts."""
    page.open()
    boxes = page.js("""return ['rule', 'guide', 'review', 'hint'].map(id =>
        Math.round(document.getElementById(id).getBoundingClientRect().bottom))""")
    expect("rule, guide, Review and Hint within the first screen",
           [b for b in boxes if b > PHONE["height"]], [])
    expect("walk-through's first step", page.text("guide"), "Try it: pick the 1 on E7.")
    expect("walk-through marks E7", "guided" in classes(page, "E7"), True)
    page.tap(page.square("E7"))
    expect("E7 picked", classes(page, "E7"), ["current", "picked"])
    expect("targets of the 1 on E7", page.js("return [...document.querySelectorAll('#field td.target')]"
                                             ".map(c => c.getAttribute('aria-label'))"),
           ["C9, empty, a target", "E9, empty, a target", "G9, empty, a target"])
    expect("walk-through's second step", page.text("guide").startswith("Now pick C9"), True)
    page.tap(page.square("E6"))
    expect("another stone picked instead", [page.text("label4"), page.status()], ["E6", ""])
    expect("E7 no longer picked, the walk-through's again", classes(page, "E7"), ["guided"])
    page.tap(page.square("E7"))
    page.tap(page.square("C9"))
    expect("the walk-through's move", page.played(), ["E7-C9"])
    expect("the landed stone is current, not picked", classes(page, "C9"), ["current"])
    looks = page.js("""const look = (c) => { const s = getComputedStyle(c); return [s.backgroundColor, s.boxShadow]; };
        const landed = document.querySelector('#field td.current');
        return [look(landed), look(document.querySelector('#field tr:nth-child(2) > :nth-child(2)'))]""")
    expect("the landed stone drawn as an unpicked square, ringed", looks[0][0], looks[1][0])
    expect("walk-through's end", page.text("guide"), "5 points: the 5 left the field. Nine moves to go.")
    expect("squares named by place and stone", page.js(
        "return [document.querySelector('#field tr:nth-child(5) > :nth-child(5)').getAttribute('aria-label'),"
        " document.querySelector('#field tr:nth-child(2) > :nth-child(2)').getAttribute('aria-label')]"),
        ["D4, 2", "A1, empty"])
    # Two taps 0.1 s apart: the pick and its putting back.
    element = page.square("D4")
    actions = ActionBuilder(page.d, mouse=PointerInput(interaction.POINTER_TOUCH, "finger"))
    actions.pointer_action.move_to(element).pointer_down().pause(0.03).pointer_up().pause(0.07)
    actions.pointer_action.pointer_down().pause(0.03).pointer_up()
    actions.perform()
    expect("a second tap within 0.2 s puts the stone back", page.text("label4"), "")
    # The setting takes the targets' marks away, and is kept.
    page.js("document.getElementById('rules').open = true")
    page.tap_id("show-targets")
    page.tap(page.square("D4"))
    expect("no marks with the setting off", page.js("return document.querySelectorAll('#field td.target').length"), 0)
    page.d.refresh()
    page.wait_playable()
    expect("setting kept", page.js("return document.getElementById('show-targets').checked"), False)
    expect("no walk-through on a later visit", page.js("return document.getElementById('guide').hidden"), True)


def kept_moves(page):
    return page.js("return localStorage.getItem('brammelot.moves')")


def check_links_keep_the_game(page):
    """A kept game survives broken, huge and unwanted links; the player's yes
    replaces it."""
    page.open("#moves=" + ",".join(GAME[:2]))
    start = page.js("return [...document.querySelectorAll('#field td')].map(c => c.textContent)")
    for fragment, said in [("#moves=garbage", "The link was not opened: garbage does not name two squares."),
                           ("#moves=garbage&review", "The link was not opened: garbage does not name two squares."),
                           ("#moves=" + "A" * 2_000_000, "The link was not opened: it carries 2000006 characters")]:
        page.d.get("about:blank")
        page.open(fragment)
        page.wait_status(said)
        expect(f"moves after {fragment[:20]}", page.played(), GAME[:2])
        expect(f"kept moves after {fragment[:20]}", kept_moves(page), ",".join(GAME[:2]))
        expect(f"field after {fragment[:20]}",
               page.js("return [...document.querySelectorAll('#field td')].map(c => c.textContent)"), start)
        expect(f"review after {fragment[:20]}", page.js("return document.getElementById('analysis').hidden"), True)
    for answer, moves in [("ask-no", GAME[:2]), ("ask-yes", ["E7-C9"])]:
        page.d.get("about:blank")
        page.open("#moves=E7-C9")
        expect("question asked", page.js("return document.getElementById('ask').open"), True)
        expect("the question", page.text("ask-text"),
               "The link holds a game of 1 move. Play it in place of your game of 2 moves?"
               " Yours is then gone, unless you saved it.")
        expect("moves while asked", page.played(), GAME[:2])
        page.answer(answer)
        expect(f"moves after {answer}", page.played(), moves)
        expect(f"kept moves after {answer}", kept_moves(page), ",".join(moves))


def in_view(page, element_id):
    return page.js("const e = document.getElementById(arguments[0]); const r = e.getBoundingClientRect();"
                   " return r.top >= 0 && r.top < innerHeight - 100 && !e.hidden", element_id)


def check_answers_in_view(page):
    """Review and Hint open in view at once; a hint goes when the game moves
    on, a review says it is of an earlier game after Reset."""
    page.open("#moves=" + ",".join(GAME[:8]))
    page.js("scrollTo(0, 0)")
    page.tap_id("hint")
    WebDriverWait(page.d, 5).until(lambda d: in_view(page, "analysis"))
    WebDriverWait(page.d, 60).until(lambda d: page.js("return document.getElementById('analysis').dataset.done"))
    expect("the hint in view once proven", in_view(page, "analysis"), True)
    page.js("scrollTo(0, 0)")
    page.tap(page.square(GAME[8][:2]))
    page.tap(page.square(GAME[8][3:]))
    expect("moves after the hint", page.played(), GAME[:9])
    expect("hint after a move", page.js("return document.getElementById('analysis').hidden"), True)
    page.js("scrollTo(0, 0)")
    page.tap_id("review")
    WebDriverWait(page.d, 5).until(lambda d: in_view(page, "analysis"))
    WebDriverWait(page.d, 60).until(lambda d: page.js("return document.getElementById('analysis').dataset.firstTableMs"))
    expect("the review's first ranges in view", in_view(page, "analysis"), True)
    page.tap_id("reset")
    expect("review after Reset", page.text("stale"),
           "This review is of an earlier game of 9 moves, not of the one on the field: Review again for this one.")
    expect("note shown", page.js("return document.getElementById('stale').hidden"), False)


def check_loading(driver, url):
    """Before the core loads its controls are off, and the field's room is
    kept: nothing moves when it comes."""
    driver.execute_cdp_cmd("Network.enable", {})
    driver.execute_cdp_cmd("Network.setBlockedURLs", {"urls": ["*brammelot.js"]})
    driver.get(url)
    ids = ["save", "reset", "open", "review", "hint"]
    read = ("return [[...arguments[0]].map(id => document.getElementById(id).disabled),"
            " ['field', 'rule', 'save'].map(id => Math.round(document.getElementById(id).getBoundingClientRect().top)),"
            " Math.round(document.getElementById('field').getBoundingClientRect().height)]")
    loading = driver.execute_script(read, ids)
    expect("controls off while loading", loading[0], [True] * 5)
    driver.execute_cdp_cmd("Network.setBlockedURLs", {"urls": []})
    page = Page(driver, url)
    page.open()
    ready = driver.execute_script(read, ids)
    expect("controls on once loaded", ready[0], [False] * 5)
    expect("places of the field, the rule and Save before and after loading", loading[1], ready[1])
    expect("the field's height kept while loading", abs(loading[2] - ready[2]) <= 2, True)


def check_offline(site_folder, tmp):
    """After one visit the page plays, hints and reviews with the server gone
    and the network off; a newer build says so and takes over on Reload."""
    copy = tmp / "site"
    shutil.copytree(site_folder, copy)
    driver = browser(tmp / "offline", tmp, phone=True)
    try:
        with Site(copy) as site:
            page = Page(driver, site.url + "index.html")
            page.open()
            WebDriverWait(driver, 30).until(lambda d: page.js("return !!navigator.serviceWorker.controller"))
            worker = copy / "service_worker.js"
            worker.write_text(worker.read_text().replace('const CACHE = "brammelot-', 'const CACHE = "brammelot-new'))
            page.open()
            WebDriverWait(driver, 30).until(lambda d: not page.js("return document.getElementById('update').hidden"))
            expect("update said", page.text("update").split(), ["A", "new", "version", "is", "ready.", "Reload"])
            page.tap_id("reload")
            WebDriverWait(driver, 30).until(lambda d: page.js(
                "return document.body.dataset.state === 'playable' && document.getElementById('update').hidden"))
            expect("caches after the update", page.js(
                "return caches.keys().then(k => k.filter(n => n.startsWith('brammelot-')).map(n => n.slice(10, 13)))"),
                ["new"])
        driver.execute_cdp_cmd("Network.enable", {})
        driver.execute_cdp_cmd("Network.emulateNetworkConditions", {
            "offline": True, "latency": 0, "downloadThroughput": 0, "uploadThroughput": 0})
        page.open("#moves=" + ",".join(GAME[:7]))
        expect("moves offline", page.played(), GAME[:7])
        page.tap(page.square(GAME[7][:2]))
        page.tap(page.square(GAME[7][3:]))
        expect("a move offline", page.played(), GAME[:8])
        page.tap_id("hint")
        WebDriverWait(driver, 60).until(lambda d: page.js(
            "return document.getElementById('analysis').dataset.done || document.getElementById('progress')?.textContent.includes('stopped')"))
        expect("hint proven offline", page.js("return document.getElementById('analysis').dataset.done"), "hint")
        page.tap_id("review")
        WebDriverWait(driver, 60).until(lambda d: page.js(
            "return document.getElementById('analysis').dataset.firstTableMs || document.getElementById('progress')?.textContent.includes('stopped')"))
        expect("review's first table offline", page.js("return document.querySelectorAll('#review-table tbody tr').length"), 8)
    finally:
        driver.quit()


AXE = pathlib.Path(__file__).resolve().parent / "axe" / "node_modules" / "axe-core" / "axe.min.js"


def axe_violations(driver):
    """axe-core's rules over the page as it stands, every rule it has;
    each violation as its rule and the first elements it names."""
    if not driver.execute_script("return !!window.axe"):
        driver.execute_script(AXE.read_text())
    return driver.execute_async_script("""const done = arguments[0];
        axe.run(document).then(r => done(r.violations.map(v =>
            `${v.id}: ${v.nodes.slice(0, 3).map(n => n.target.join(' ')).join(', ')}`)))""")


def check_clean(driver, url, phone):
    """No axe-core violation, light and dark, with a game under way and a
    stone picked; and on a phone with the link question open. Tab goes
    through the controls in the order they stand on the screen."""
    page = Page(driver, url)
    size = "phone" if phone else "desktop"
    page.open("#moves=" + ",".join(GAME[:3]))
    driver.execute_script("arguments[0].dispatchEvent(new MouseEvent('mousedown', {bubbles: true, button: 0, detail: 1}))",
                          page.square(GAME[3][:2]))
    expect(f"a stone picked on the {size}", page.text("label4"), GAME[3][:2])
    # The review beside it, its first row shown.
    page.js("document.getElementById('review').click()")
    WebDriverWait(driver, 60).until(lambda d: page.js("return document.getElementById('analysis').dataset.firstTableMs"))
    page.js("document.querySelector('#review-table tbody tr').click()")
    for scheme in ("light", "dark"):
        driver.execute_cdp_cmd("Emulation.setEmulatedMedia",
                               {"features": [{"name": "prefers-color-scheme", "value": scheme}]})
        expect(f"axe-core on the {size}, {scheme}", axe_violations(driver), [])
    if phone:
        page.d.get("about:blank")
        page.open("#moves=E7-C9")
        expect("question open", page.js("return !!document.getElementById('ask')?.open"), True)
        expect("axe-core with the link question open, dark", axe_violations(driver), [])
        page.answer("ask-no")
    # From the field's square, Tab by Tab to the last control.
    page.js("document.querySelector('#field td.current').focus()")
    order = page.js("""const seen = []; const all = [...document.querySelectorAll('button, summary, input, td[tabindex="0"], tr[tabindex="0"]')]
        .filter(e => e.offsetParent !== null && !e.disabled);
        return all.map(e => { const r = e.getBoundingClientRect(); return [e.id || e.closest('table')?.id || e.tagName,
            Math.round(r.top + scrollY), Math.round(r.left)]; })""")
    tabbed = []
    for _ in range(len(order) + 1):
        ActionChains(driver).send_keys(Keys.TAB).perform()
        here = page.js("""const e = document.activeElement; const r = e.getBoundingClientRect();
            return [e.id || e.closest('table')?.id || e.tagName, Math.round(r.top + scrollY), Math.round(r.left)]""")
        if here[0] == "BODY" or here in tabbed:
            break
        tabbed.append(here)
    expect(f"Tab reaches every control on the {size}", sorted(t[0] for t in tabbed),
           sorted(o[0] for o in order if o[0] != "field"))
    # A control that stands lower, or level with it and to its right, comes later.
    rows = [(t[0], t[1], t[2]) for t in tabbed]
    backwards = [(a[0], b[0]) for a, b in zip(rows, rows[1:])
                 if b[1] < a[1] - 4 and not (not phone and a[0] == "log")
                 or abs(b[1] - a[1]) <= 4 and b[2] < a[2]]
    expect(f"Tab against the screen's order on the {size}", backwards, [])


# A ten-move game whose first move loses points.
REVIEWED = ["E7-C9", "D4-A1", "H4-D4", "H8-C3", "G2-B2", "C8-G4", "A1-D4", "G3-G7", "H7-H4", "D6-D2"]
MARKS = "🟩🟨🟧🟥"


def check_share(page):
    """Share after a game: the score against the proven best game, a mark
    for each move by the points it lost, the game's link; by the share sheet
    where there is one, else the clipboard."""
    page.d.execute_cdp_cmd("Browser.grantPermissions", {
        "origin": page.url.rsplit("/", 1)[0], "permissions": ["clipboardReadWrite", "clipboardSanitizedWrite"]})
    page.open("#moves=" + ",".join(REVIEWED[:9]))
    expect("Share before the game is over", page.js("return document.getElementById('share').hidden"), True)
    page.tap(page.square(REVIEWED[9][:2]))
    page.tap(page.square(REVIEWED[9][3:]))
    expect("Share after the game", page.js("return document.getElementById('share').hidden"), False)
    sheet = page.js("""if (!navigator.share) return false;
        navigator.share = (data) => { window.sharedText = data.text; return Promise.resolve(); }; return true""")
    page.tap_id("share")
    page.wait_status("Share waits for the review's proof.")
    WebDriverWait(page.d, 300).until(lambda d: "Shared." in page.status() or "copied" in page.status()
                                     or "Not shared" in page.status())
    text = page.js("return window.sharedText") if sheet else page.d.execute_async_script(
        "navigator.clipboard.readText().then(arguments[0], e => arguments[0](String(e)))")
    lost = page.js("""const t = document.getElementById('review-table');
        const at = [...t.tHead.rows[0].cells].findIndex(c => c.dataset.key === 'lost');
        return [...t.tBodies[0].rows].map(r => +r.cells[at].textContent)""")
    best = page.js("return document.querySelector('#summary [data-key=best_game]').dataset.figure")
    marks = "".join(MARKS[0 if n == 0 else 1 if n <= 4 else 2 if n <= 9 else 3] for n in lost)
    expect("shared text", text, f"Brammelot {page.text('label2')} of {best}\n{marks}\n"
                                f"{page.url}#moves={','.join(REVIEWED)}")
    expect("the first move's mark says it lost points", marks[:1] != MARKS[0], True)


# Every change of a live region, and every element the review table loses,
# from now on; the first row kept to see that it stays the same element.
WATCH_REVIEW = """const table = document.getElementById('review-table');
window.lostNodes = [];
new MutationObserver((ms) => ms.forEach((m) => m.removedNodes.forEach((n) => n.nodeType === 1 && lostNodes.push(n.tagName))))
    .observe(table, {childList: true, subtree: true});
window.cellChanges = 0;
new MutationObserver((ms) => { cellChanges += ms.length; })
    .observe(table.tBodies[0], {childList: true, characterData: true, subtree: true});
window.announced = [];
document.querySelectorAll('[role=status], [role=alert], [role=log], [aria-live]').forEach((e) =>
    new MutationObserver(() => announced.push([e.id, !!document.getElementById('analysis').dataset.done]))
        .observe(e, {childList: true, characterData: true, subtree: true}));
window.firstRow = table.tBodies[0].rows[0];"""


def proving(page):
    return not page.js("return document.getElementById('analysis').dataset.done")


def row(page, i):
    return page.d.find_element(By.CSS_SELECTOR, f"#review-table tbody tr:nth-child({i + 1})")


def shown_row(page):
    return page.js("return [...document.querySelectorAll('#review-table tbody tr')]"
                   ".findIndex(r => r.getAttribute('aria-current') === 'true')")


def check_review_while_proving(page):
    """While the review proves, its table keeps its rows (cells change in
    place): taps on rows each show their move, a focused row keeps the focus
    through the updates, and no live region speaks until the proof is settled."""
    page.open("#moves=" + ",".join(REVIEWED) + "&review")
    WebDriverWait(page.d, 60).until(lambda d: page.js("return document.getElementById('analysis').dataset.firstTableMs"))
    page.js(WATCH_REVIEW)
    selections = 0
    for i in (3, 0, 7, 1, 9):
        try:
            page.tap(row(page, i))
        except StaleElementReferenceException:
            FAILURES.append(f"row {i + 1} was replaced between finding it and tapping it")
            continue
        selections += 1
        expect(f"row {i + 1} shown after a tap during the proof", shown_row(page), i)
        expect(f"position of row {i + 1}", page.js("return document.getElementById('position').getAttribute('aria-label')"),
               f"Position before move {i + 1}, {REVIEWED[i]}")
    page.js("document.querySelectorAll('#review-table tbody tr')[5].focus()")
    ActionChains(page.d).send_keys(Keys.ENTER).perform()
    selections += 1
    expect("row 6 shown by Enter", shown_row(page), 5)
    before = page.js("return cellChanges")
    try:
        WebDriverWait(page.d, 120, 0.05).until(lambda d: page.js("return cellChanges") >= before + 3 or not proving(page))
    except Exception:  # noqa: BLE001 - the checks below say what was seen
        pass
    still = proving(page)
    print(f"review while proving: {page.js('return cellChanges') - before} cell changes with row 6 focused,"
          f" proof {'still running' if still else 'over'} then", flush=True)
    expect("the proof still running after the taps and the focus (else this checked nothing)",
           still or page.js("return cellChanges") >= before + 3, True)
    expect("focus on row 6 through the table's updates",
           page.js("return document.activeElement === document.querySelectorAll('#review-table tbody tr')[5]"), True)
    expect("progress outside any live region",
           page.js("return document.getElementById('progress').closest('[role=status], [role=alert], [role=log], [aria-live]')"),
           None)
    WebDriverWait(page.d, 600).until(lambda d: not proving(page))
    expect("elements the table lost while it proved", page.js("return lostNodes"), [])
    expect("the first row the same element once proven",
           page.js("return firstRow === document.querySelector('#review-table tbody tr')"), True)
    announced = page.js("return announced")
    expect("selections said, one each", [a for a in announced if a[0] == "line-said"], [["line-said", False]] * selections)
    expect("live regions that spoke besides, and whether the proof was settled",
           [a for a in announced if a[0] != "line-said"], [["settled", True]])
    expect("settled said", page.text("settled").split(":")[0], "Review proven. score")


def step_text(page):
    return page.text("line-said")


def labels(page, word):
    """The squares of the shown position whose name carries `word`, as (name, stone)."""
    return page.js("""return [...document.querySelectorAll('#position td')].map(td => td.getAttribute('aria-label').split(', '))
        .filter(l => l.slice(2).includes(arguments[0])).map(l => [l[0], l[1]])""", word)


def check_best_line(page):
    """A row's best line stepped on the small field, by taps and by keys:
    each step said in words, its squares marked by shapes and in their names."""
    page.tap(row(page, 0))
    expect("step 0 said", step_text(page), "Before move 1, E7-C9. The best line found from here has 10 jumps:"
                                           " Forward steps through it.")
    expect("the move played marked", [labels(page, w) for w in ("moved from", "landed", "jumped")],
           [[["E7", "1"]], [["C9", "empty"]], [["D8", "5"]]])
    shapes = page.js("""return ['from', 'to', 'jumped', 'better-from', 'better-to'].map(c => {
        const td = document.querySelector('#position td.' + c); return td && getComputedStyle(td, '::after').content; })""")
    expect("marks' shapes", shapes, ['"▲"', '"●"', '"✕"', '"△"', '"○"'])
    page.tap_id("line-forward")
    said = step_text(page).split(": ", 1)
    expect("first step said", said[0], "Best line, jump 1 of 10")
    move, points = said[1].split(", ")[:2] if len(said) > 1 else ("", "")
    expect("the first step's move is the better move",
           page.js("return document.querySelectorAll('#review-table tbody tr')[0].cells[5].textContent").startswith(move), True)
    landed = labels(page, "landed")
    expect("jump 1's squares: from, and to with the stone on it",
           [labels(page, "jumped from"), [l[0] for l in landed]], [[[move[:2], "empty"]], [move[3:]]])
    taken = labels(page, "taken")
    expect("stones taken by jump 1: as many as the number of the stone that jumped, all gone",
           (len(taken), all(t[1] == "empty" for t in taken)), (int(landed[0][1]) if landed else -1, True))
    expect("the next jump marked from an occupied square",
           [t[1] != "empty" for t in labels(page, "next jump from")], [True])
    # From the keyboard: End, Home, and on by arrows; the focus stays put.
    page.js("document.getElementById('line-forward').focus()")
    ActionChains(page.d).send_keys(Keys.END).perform()
    last = step_text(page)
    best = page.js("return document.querySelector('#summary [data-key=best_game]').dataset.figure")
    expect("the line's end", last.startswith("Best line, jump 10 of 10: ") and last.endswith(f", {best} in all: the line's end."),
           True)
    ActionChains(page.d).send_keys(Keys.ARROW_RIGHT).perform()
    expect("no step past the end", step_text(page), last)
    expect("focus kept at the line's end", page.js("return document.activeElement.id"), "line-forward")
    ActionChains(page.d).send_keys(Keys.HOME, Keys.ARROW_RIGHT, Keys.ARROW_RIGHT).perform()
    expect("two steps on from the start", step_text(page).split(":")[0], "Best line, jump 2 of 10")
    page.tap_id("line-back")
    expect("back a step", step_text(page).split(":")[0], "Best line, jump 1 of 10")
    page.tap_id("line-first")
    expect("back at the start", step_text(page).startswith("Before move 1, E7-C9."), True)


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


def proving_and_line(page):
    check_review_while_proving(page)
    check_best_line(page)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--site", required=True)
    parser.add_argument("--check", required=True)
    parser.add_argument("--only", nargs="*", help="some of the checks: game first links answers loading clean share proving desktop offline")
    args = parser.parse_args()

    with tempfile.TemporaryDirectory(prefix="brammelot-phone-") as tmp, Site(args.site) as site:
        tmp = pathlib.Path(tmp)
        downloads = tmp / "downloads"
        downloads.mkdir()
        url = site.url + "index.html"

        def game(driver):
            page = Page(driver, url)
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

        # Each in a browser of its own, as a new player's.
        checks = {"game": game, "first": lambda d: check_first_visit(Page(d, url)),
                  "links": lambda d: check_links_keep_the_game(Page(d, url)),
                  "answers": lambda d: check_answers_in_view(Page(d, url)),
                  "loading": lambda d: check_loading(d, url),
                  "clean": lambda d: check_clean(d, url, phone=True),
                  "share": lambda d: check_share(Page(d, url)),
                  "proving": lambda d: proving_and_line(Page(d, url))}
        for name, check in checks.items():
            if args.only and name not in args.only:
                continue
            driver = browser(tmp / name, downloads, phone=True)
            try:
                check(driver)
            finally:
                driver.quit()
        if not args.only or "desktop" in args.only:
            check_desktop(site, tmp)
            driver = browser(tmp / "clean-desktop", downloads, phone=False)
            try:
                check_clean(driver, url, phone=False)
            finally:
                driver.quit()
        if not args.only or "offline" in args.only:
            check_offline(pathlib.Path(args.site), tmp)

    for failure in FAILURES:
        print("FAIL", failure)
    print("phone test:", "failed" if FAILURES else "passed")
    return 1 if FAILURES else 0


if __name__ == "__main__":
    sys.exit(main())
