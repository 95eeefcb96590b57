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
import chromium  # noqa: E402
from local_site import Site  # noqa: E402

MARGIN = 0  # the window alone, as the desktop picture shows it


def main():
    if len(sys.argv) != 3:
        print("usage: screenshot.py SITE_FOLDER OUTPUT.png", file=sys.stderr)
        return 2
    site, output = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])
    with tempfile.TemporaryDirectory(prefix="brammelot-shot-") as tmp, Site(site) as server, \
            chromium.Browser(tmp) as browser:
        browser.open(server.url + "index.html")
        x, y, width, height = browser.evaluate(
            "(() => { const r = document.querySelector('.window').getBoundingClientRect();"
            " return [r.x, r.y, r.width, r.height]; })()")
        clip = dict(x=x - MARGIN, y=y - MARGIN, width=width + 2 * MARGIN, height=height + 2 * MARGIN, scale=1)
        picture = browser.page("Page.captureScreenshot", format="png", clip=clip)["data"]
    output.parent.mkdir(parents=True, exist_ok=True)
    output.write_bytes(base64.b64decode(picture))
    print(f"screenshot: wrote {output}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
