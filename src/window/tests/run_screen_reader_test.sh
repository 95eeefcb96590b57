#!/usr/bin/env bash
# The real game read through the desktop's accessibility bus, on a session bus
# of its own; the X display comes from on_virtual_display. Skips (exit code 77)
# only where no session bus can start.
# Usage: run_screen_reader_test.sh BRAMMELOT
set -euo pipefail

probe=${BASH_SOURCE[0]%/*}/screen_reader_probe.py

if ! command -v dbus-run-session >/dev/null; then
    echo "SKIP: dbus-run-session is missing, so no session bus can start"
    exit 77
fi
if ! dbus-run-session -- true; then
    echo "SKIP: the session bus cannot start here"
    exit 77
fi
exec dbus-run-session -- /usr/bin/python3 "$probe" "$1"
