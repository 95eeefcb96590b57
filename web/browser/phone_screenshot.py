#!/usr/bin/python3
"""Saves a picture of the page on a 390 px phone, as a player holding it sees
it (touch emulated, the whole page top to bottom): a few moves into a game,
or the review of a whole game a few seconds in, its first move's row shown.

Usage: phone_screenshot.py SITE_FOLDER OUTPUT.png [dark|review]
"""

import base64
import pathlib
import sys
import tempfile

# The shared modules are read in place; no compiled copies in the source tree.
sys.dont_write_bytecode = True
from local_site import Site  # noqa: E402
from webdriver_chromium import chromium  # noqa: E402

MOVES = "D4-A1,H4-D4,C8-G4"
# A first move that loses points, then the best play from there.
REVIEWED = "E7-C9,D4-A1,H4-D4,H8-C3,G2-B2,C8-G4,A1-D4,G3-G7,H7-H4,D6-D2"


def main():
    if len(sys.argv) not in (3, 4):
        print("usage: phone_screenshot.py SITE_FOLDER OUTPUT.png [dark|review]", file=sys.stderr)
        return 2
    site, output = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])
    dark = sys.argv[3:] == ["dark"]
    review = sys.argv[3:] == ["review"]
    with tempfile.TemporaryDirectory(prefix="brammelot-shot-") as tmp, Site(site) as server:
        driver = chromium(tmp, {"width": 390, "height": 844})
        try:
            if dark:
                driver.execute_cdp_cmd("Emulation.setEmulatedMedia", {
                    "features": [{"name": "prefers-color-scheme", "value": "dark"}]})
            driver.get(f"{server.url}index.html#moves=" + (f"{REVIEWED}&review" if review else MOVES))
            driver.execute_script("""return new Promise((done) => { const wait = () =>
                document.body.dataset.state ? done() : setTimeout(wait, 20); wait(); })""")
            if review:
                # The proof takes minutes on one thread; the picture shows the
                # first table, with its ranges, a few seconds in.
                driver.execute_async_script("""const done = arguments[0]; const wait = () =>
                    document.getElementById('analysis').dataset.firstTableMs ? setTimeout(done, 3000)
                        : setTimeout(wait, 100); wait();""")
                driver.execute_script("document.querySelector('#review-table tbody tr').click();"
                                      "document.getElementById('analysis').scrollIntoView();")
            shot = {"format": "png", "captureBeyondViewport": True}
            if review:  # the review alone
                x, y, width, height = driver.execute_script(
                    "const r = document.getElementById('analysis').getBoundingClientRect();"
                    " return [r.x + scrollX, r.y + scrollY, r.width, r.height];")
                shot["clip"] = {"x": x, "y": y, "width": width, "height": height, "scale": 1}
            picture = driver.execute_cdp_cmd("Page.captureScreenshot", shot)["data"]
        finally:
            driver.quit()
    output.parent.mkdir(parents=True, exist_ok=True)
    output.write_bytes(base64.b64decode(picture))
    print(f"screenshot: wrote {output}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
