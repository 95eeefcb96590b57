#!/usr/bin/env bash
# A screen-reader test of the real game, on a session bus of its own (and so
# its own accessibility bus); the X display comes from on_virtual_display.
# Skips (exit code 77) only where no session bus can start.
# Usage: run_screen_reader_test.sh PROBE BRAMMELOT
set -euo pipefail

if ! command -v dbus-run-session >/dev/null; then
    echo "SKIP: dbus-run-session is missing, so no session bus can start"
    exit 77
fi
if ! dbus-run-session -- true; then
    echo "SKIP: the session bus cannot start here"
    exit 77
fi
exec dbus-run-session -- /usr/bin/python3 "$1" "$2"
