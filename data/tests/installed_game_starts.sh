#!/usr/bin/env bash
# Installs BUILD_DIR into a fresh PREFIX, checks that the desktop entry names an
# installed program and icon, then starts the installed game on a virtual display,
# waits for its window and closes it the way a window manager's close button does.
# Runs on an X display (tests/x11/on_virtual_display gives it one).
# Usage: installed_game_starts.sh BUILD_DIR PREFIX BINDIR DATADIR X11_PROBE
set -euo pipefail

fail() { echo "installed_game_starts: $*" >&2; exit 1; }
source "$(dirname "${BASH_SOURCE[0]}")/../../tests/x11/close_and_wait.sh"

# Start, find the window, close it, expect exit 0.
play_and_close() {
    local program=$1 probe=$2 pid window="" status=0
    "$program" &
    pid=$!
    for _ in $(seq 150); do
        window=$(xdotool search --onlyvisible --name '^Brammelot$' 2>/dev/null | head -n1) || true
        [[ -n $window ]] && break
        kill -0 "$pid" 2>/dev/null || { wait "$pid" || status=$?; fail "the game ended with $status before showing a window"; }
        sleep 0.2
    done
    [[ -n $window ]] || { kill "$pid"; fail "no window named Brammelot within 30 s"; }
    [[ $(xdotool getwindowpid "$window") == "$pid" ]] || { kill "$pid"; fail "the Brammelot window is not the game's"; }
    # The window icon comes from the resource built into the binary.
    xprop -id "$window" _NET_WM_ICON | grep -q 'Icon (32 x 32)' ||
        { kill "$pid"; fail "the window carries no 32 x 32 icon"; }

    close_and_wait "$probe" "$window" "$pid"
    echo "window $window shown on $DISPLAY and closed; exit code 0"
}

build=$1 prefix=$2 bindir=$3 datadir=$4 probe=$5
rm -rf "$prefix"
cmake --install "$build" --prefix "$prefix" >/dev/null

entry=$prefix/$datadir/applications/org.brammelot.Brammelot.desktop
[[ -f $entry ]] || fail "no desktop entry at $entry"
exec_name=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$entry")
icon_name=$(sed -n 's/^Icon=//p' "$entry")
program=$prefix/$bindir/$exec_name
[[ -x $program ]] || fail "the desktop entry runs '$exec_name', not installed in $prefix/$bindir"
for icon in "32x32/apps/$icon_name.png" "scalable/apps/$icon_name.svg"; do
    [[ -f $prefix/$datadir/icons/hicolor/$icon ]] || fail "the desktop entry's icon has no $icon"
done

play_and_close "$program" "$probe"
