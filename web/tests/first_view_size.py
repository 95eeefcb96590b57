#!/usr/bin/python3
"""The bytes of the page's first view, gzip-compressed as servers send them,
against its budget: what a phone on a slow line waits for before it can play.

Usage: first_view_size.py SITE_FOLDER BUDGET_BYTES
"""

import gzip
import pathlib
import sys

# What the browser fetches before the field is playable; the rest loads beside it.
FIRST_VIEW = ["index.html", "style.css", "brammelot.js", "brammelot.wasm"]


def main():
    site, budget = pathlib.Path(sys.argv[1]), int(sys.argv[2])
    sizes = {name: len(gzip.compress((site / name).read_bytes(), 6)) for name in FIRST_VIEW}
    total = sum(sizes.values())
    print(", ".join(f"{name} {size}" for name, size in sizes.items()), f"- total {total} of {budget} bytes")
    return 0 if total < budget else 1


if __name__ == "__main__":
    sys.exit(main())
