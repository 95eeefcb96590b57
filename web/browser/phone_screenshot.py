#!/usr/bin/python3
"""Saves a picture of the page on a 390 px phone, a few moves into a game, as
a player holding it sees it (touch emulated, the whole page top to bottom).

Usage: phone_screenshot.py SITE_FOLDER OUTPUT.png [DARK]
"""

import base64
import pathlib
import sys
import tempfile

from selenium import webdriver
from selenium.webdriver.chrome.service import Service

# The shared modules are read in place; no compiled copies in the source tree.
sys.dont_write_bytecode = True
from local_site import Site  # noqa: E402

MOVES = "D4-A1,H4-D4,C8-G4"


def main():
    if len(sys.argv) not in (3, 4):
        print("usage: phone_screenshot.py SITE_FOLDER OUTPUT.png [dark]", file=sys.stderr)
        return 2
    site, output = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])
    dark = sys.argv[3:] == ["dark"]
    with tempfile.TemporaryDirectory(prefix="brammelot-shot-") as tmp, Site(site) as server:
        options = webdriver.ChromeOptions()
        options.binary_location = "/usr/bin/chromium"
        for flag in ("--headless=new", "--no-sandbox", "--disable-gpu", "--hide-scrollbars",
                     f"--user-data-dir={tmp}"):
            options.add_argument(flag)
        options.add_experimental_option("mobileEmulation", {
            "deviceMetrics": {"width": 390, "height": 844, "pixelRatio": 1, "touch": True}})
        driver = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
        try:
            if dark:
                driver.execute_cdp_cmd("Emulation.setEmulatedMedia", {
                    "features": [{"name": "prefers-color-scheme", "value": "dark"}]})
            driver.get(f"{server.url}index.html#moves={MOVES}")
            driver.execute_script("""return new Promise((done) => { const wait = () =>
                document.body.dataset.state ? done() : setTimeout(wait, 20); wait(); })""")
            picture = driver.execute_cdp_cmd("Page.captureScreenshot",
                                             {"format": "png", "captureBeyondViewport": True})["data"]
        finally:
            driver.quit()
    output.parent.mkdir(parents=True, exist_ok=True)
    output.write_bytes(base64.b64decode(picture))
    print(f"screenshot: wrote {output}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
