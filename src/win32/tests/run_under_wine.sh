#!/usr/bin/env bash
# brammelot.exe under wine, on the test's display, in a wine prefix of its own:
# read as a screen reader reads it (MSAA), then played through the same
# scenario as the Linux game (run_window_test.sh), whose files it must save
# with the same names and bytes.
# Usage: run_under_wine.sh LINUX_BRAMMELOT X11_PROBE WINDOWS_BUILD
set -euo pipefail

linux=$(realpath "$1")
probe=$(realpath "$2")
exe=$(realpath "$3")/src/win32/brammelot.exe
msaa=$(realpath "$3")/src/win32/brammelot_msaa_probe.exe
here=$(dirname "${BASH_SOURCE[0]}")
scenario=$here/../../window/tests/run_window_test.sh

fail() { echo "FAIL: $*" >&2; exit 1; }
source "$here/wine_prefix.sh"
source "$here/../../../tests/x11/close_and_wait.sh"

dir=$(mktemp -d)
pid=""
cleanup() {
    [[ -z $pid ]] || kill "$pid" 2>/dev/null || true
    wine_prefix_end
    rm -rf "$dir"
}
trap cleanup EXIT
wine_prefix "$dir"

# What a screen reader reads: after E7 over D8 to C9, the field has the focus
# on C9; after Tab, the move log has it.
wine "$exe" & pid=$!
window=$(timeout 60 xdotool search --sync --onlyvisible --name '^Brammelot$' | head -n 1) \
    || fail "no window titled Brammelot"
click_square() { xdotool mousemove --window "$window" $((8 + 2 + $1 * 26 + 12)) $((24 + 2 + $2 * 26 + 12)) click 1; }
read_tree() { wine "$msaa" | tr -d '\r' >"$dir/tree"; }
has() { grep -qxF "$1" "$dir/tree" || fail "a screen reader does not read: $1"; }
click_square 5 7
click_square 3 9
for _ in $(seq 100); do
    read_tree
    grep -qxF 'label "Punten: 5"' "$dir/tree" && break
    sleep 0.1
done
has 'grid StringGrid1 24 "Speelveld" 100'
has 'grid StringGrid2 24 "Zetten" 44'
has 'cell StringGrid1 1,0 25 "A" readonly'
has 'cell StringGrid1 0,9 26 "9" readonly'
has 'cell StringGrid1 2,2 29 "B2, 2" selectable,focusable,readonly'
has 'cell StringGrid1 5,7 29 "E7, leeg" selectable,focusable,readonly'
has 'cell StringGrid1 4,8 29 "D8, leeg" selectable,focusable,readonly'
has 'cell StringGrid1 3,9 29 "C9, 1" selected,focused,selectable,focusable,readonly'
has 'focus StringGrid1 "C9, 1"'
has 'focus StringGrid2 none'
has 'cell StringGrid2 3,0 25 "Ptn" readonly'
has 'cell StringGrid2 1,1 29 "E7" selected,selectable,focusable,readonly'
has 'cell StringGrid2 2,1 29 "C9" selectable,focusable,readonly'
has 'cell StringGrid2 3,1 29 "5" selectable,focusable,readonly'
has 'label "Punten: 5"'
has 'label "Gekozen steen: geen"'
# What wine's own objects make of the window, for the record.
grep '^top ' "$dir/tree"
xdotool key Tab
for _ in $(seq 100); do
    read_tree
    grep -qxF 'focus StringGrid2 "E7"' "$dir/tree" && break
    sleep 0.1
done
has 'focus StringGrid2 "E7"'
has 'focus StringGrid1 none'
has 'cell StringGrid1 3,9 29 "C9, 1" selected,selectable,focusable,readonly'
close_and_wait "$probe" "$window" "$pid"
pid=""

# The same clicks on both games save the same files; wine's drive Z: is the
# root folder.
mkdir "$dir/linux" "$dir/windows"
"$scenario" "$linux" "$probe" "$dir/linux" "$dir/linux/"
BRAMMELOT_LAUNCHER=wine BRAMMELOT_FAILURE_TEXT="wine $msaa message" \
    "$scenario" "$exe" "$probe" "$dir/windows" "Z:${dir//\//\\}\\windows\\"
ls "$dir/windows"
diff -r "$dir/linux" "$dir/windows" || fail "the games saved different files"
echo "brammelot.exe under wine passed"
