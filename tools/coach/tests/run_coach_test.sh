#!/usr/bin/env bash
# The real coach on an X display (from on_virtual_display), read through the
# accessibility bus on a session bus of its own. Skips (exit code 77) only
# where no session bus can start.
# Usage: run_coach_test.sh COACH GAME SOLVE FILE SCREENSHOT
#        run_coach_test.sh PROBE.py ARG...   (another probe, such as the Orca one)
set -euo pipefail

probe=${BASH_SOURCE[0]%/*}/coach_probe.py
if [[ ${1:-} == *.py ]]; then
    probe=$1
    shift
fi

if ! command -v dbus-run-session >/dev/null || ! dbus-run-session -- true; then
    echo "SKIP: no session bus can start here"
    exit 77
fi
exec dbus-run-session -- /usr/bin/python3 "$probe" "$@"
