#!/usr/bin/python3
"""Saves a picture of the page at the start of a game, as a player first sees it.

Usage: screenshot.py SITE_FOLDER OUTPUT.png
"""

import base64
import pathlib
import sys
import tempfile

# The shared modules are read in place; no compiled copies in the source tree.
sys.dont_write_bytecode = True
from local_site import Site  # noqa: E402
from webdriver_chromium import chromium, open_playable  # noqa: E402


def save_picture(site, output, show, phone=None):
    """Serves the site to a fresh browser, lets show(driver, url) bring the page
    to what is wanted, and saves the picture it answers with."""
    with tempfile.TemporaryDirectory(prefix="brammelot-shot-") as tmp, Site(site) as server:
        driver = chromium(tmp, phone)
        try:
            picture = show(driver, server.url + "index.html")
        finally:
            driver.quit()
    output.parent.mkdir(parents=True, exist_ok=True)
    output.write_bytes(base64.b64decode(picture))
    print(f"screenshot: wrote {output}")


def capture(driver, clip=None):
    """The picture, as base64 PNG: the whole page, or clip's X Y WIDTH HEIGHT of it."""
    shot = {"format": "png", "captureBeyondViewport": True}
    if clip:
        x, y, width, height = clip
        shot["clip"] = {"x": x, "y": y, "width": width, "height": height, "scale": 1}
    return driver.execute_cdp_cmd("Page.captureScreenshot", shot)["data"]


# The box of the first element a selector finds, on the page rather than in the viewport.
BOX = ("const r = document.querySelector(arguments[0]).getBoundingClientRect();"
       " return [r.x + scrollX, r.y + scrollY, r.width, r.height];")


def start_of_a_game(driver, url):
    open_playable(driver, url)
    # The window alone, as the desktop picture shows it.
    return capture(driver, driver.execute_script(BOX, ".window"))


def main():
    if len(sys.argv) != 3:
        print("usage: screenshot.py SITE_FOLDER OUTPUT.png", file=sys.stderr)
        return 2
    save_picture(pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2]), start_of_a_game)
    return 0


if __name__ == "__main__":
    sys.exit(main())
