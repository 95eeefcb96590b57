#!/usr/bin/env bash
# The real binary on an X server: it opens its window, takes a pick and a jump
# by real clicks and a pick by the wheel with Alt held, and ends with exit code
# 0 when the window is closed. It is started with Qt's own options for a
# right-to-left window of another title, which it must not take.
# Runs on an X display (tests/x11/on_virtual_display gives it one).
# Usage: run_window_test.sh BRAMMELOT X11_PROBE
set -euo pipefail

brammelot=$1
probe=$2

fail() { echo "FAIL: $*" >&2; exit 1; }
source "$(dirname "${BASH_SOURCE[0]}")/../../../tests/x11/close_and_wait.sh"

"$brammelot" -reverse -title Hello & pid=$!
trap 'kill "$pid" 2>/dev/null || true' EXIT

window=$(timeout 30 xdotool search --sync --onlyvisible --name '^Brammelot$' | head -n 1) \
    || fail "no window titled Brammelot"
[[ $(xdotool getwindowname "$window") == Brammelot ]] || fail "title is not exactly Brammelot"
eval "$(xdotool getwindowgeometry --shell "$window")"
[[ $WIDTH == 454 && $HEIGHT == 355 ]] || fail "inner size is ${WIDTH}x${HEIGHT}"

# Field squares in window coordinates: grid at (8, 24), 2 px border, 25 px cells
# with a 1 px line. The inside of a cell, clear of lines: one colour when empty.
square_inside() { echo "$((8 + 2 + $1 * 26 + 1)) $((24 + 2 + $2 * 26 + 1)) 23 23"; }
colours() { "$probe" colours "$window" "$@"; }
square_colours() { colours $(square_inside "$1" "$2"); }
click_square() {
    xdotool mousemove --window "$window" $((8 + 2 + $1 * 26 + 12)) $((24 + 2 + $2 * 26 + 12)) click 1
}
# Waits up to 10 s for a probe to give the expected answer.
expect() {
    local want=$1 what=$2 got; shift 2
    for _ in $(seq 100); do
        got=$("$@")
        # $want is an operator and a number, split on purpose.
        [ "$got" $want ] && return 0
        sleep 0.1
    done
    fail "$what (probe says $("$@"))"
}

# Label4 (72, 288) shows the picked stone's name; empty, it is one flat colour.
label4() { colours 72 290 20 16; }

# A text stands at its cell's left: the left half of the cell's inside shows
# it, the right half is one flat colour. Takes the inside as X Y WIDTH HEIGHT.
left_aligned() {
    local half=$(($3 / 2))
    [[ $(colours "$1" "$2" "$half" "$4") -gt 1 && $(colours $(($1 + $3 - $half)) "$2" "$half" "$4") -eq 1 ]]
}
# The move log: grid at (288, 24), 2 px border, 36 x 22 px cells, 1 px lines.
log_inside() { echo "$((288 + 2 + $1 * 37 + 1)) $((24 + 2 + $2 * 23 + 1)) 35 21"; }

expect "-gt 1" "D8 shows its stone at start" square_colours 4 8
expect "-eq 1" "C9 is empty at start" square_colours 3 9
expect "-eq 1" "no stone is picked at start" label4
left_aligned $(square_inside 4 8) || fail "D8's stone is not at the left of its square"
left_aligned $(log_inside 0 1) || fail "the log's move number 1 is not at the left of its cell"

click_square 5 7 # pick E7, a 1
expect "-gt 1" "the pick of E7 shows its name" label4

click_square 3 9 # over D8 to C9
expect "-eq 1" "the jump takes D8's stone" square_colours 4 8
expect "-eq 1" "the jump leaves E7 empty" square_colours 5 7
expect "-gt 1" "the stone lands on C9" square_colours 3 9
expect "-eq 1" "the pick ends with the jump" label4

click_square 2 1 # B1, an empty ring square: nothing is picked
expect "-eq 1" "B1 picks nothing" label4
# X11 reports a notch with Alt held as a sideways turn; it still steps one row.
xdotool keydown alt click 5 keyup alt # towards the player: B2, a stone
expect "-gt 1" "Alt + wheel picks B2" label4

close_and_wait "$probe" "$window" "$pid"
trap - EXIT
echo "window test passed"
