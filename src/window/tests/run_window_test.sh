#!/usr/bin/env bash
# The real game on an X server, played as a player plays it: picks and moves by
# the mouse, the keys and the wheel (also with Alt held), a drag whose pointer
# leaves the field, saves (replacing a longer file, and into a missing folder,
# which shows the failure box), Reset, a whole game of ten moves, and the end
# with exit code 0 when the window is closed. It is started with Qt's own
# options for a right-to-left window of another title, which it must not take.
# The same scenario plays the Windows build under wine (BRAMMELOT_LAUNCHER).
# Runs on an X display (tests/x11/on_virtual_display gives it one).
# Usage: run_window_test.sh BRAMMELOT X11_PROBE [SAVE_FOLDER SAVE_PATH]
#   SAVE_FOLDER  where the saves land, kept for the caller (default: a temporary one)
#   SAVE_PATH    that folder as typed into "Save path:", ending in its separator
# Environment:
#   BRAMMELOT_LAUNCHER      a command to run BRAMMELOT with, such as wine
#   BRAMMELOT_FAILURE_TEXT  a command that prints the open failure box's text
set -euo pipefail

brammelot=$1
probe=$2

fail() { echo "FAIL: $*" >&2; exit 1; }
source "$(dirname "${BASH_SOURCE[0]}")/../../../tests/x11/close_and_wait.sh"

own_folder=false
if [[ $# -ge 4 ]]; then
    folder=$3
    save_path=$4
else
    folder=$(mktemp -d)
    own_folder=true
    save_path=$folder/
fi
separator=${save_path: -1}

# shellcheck disable=SC2086 # the launcher may be a command with arguments
${BRAMMELOT_LAUNCHER:-} "$brammelot" -reverse -title Hello & pid=$!
trap 'kill "$pid" 2>/dev/null || true; ! $own_folder || rm -rf "$folder"' EXIT

window=$(timeout 60 xdotool search --sync --onlyvisible --name '^Brammelot$' | head -n 1) \
    || fail "no window titled Brammelot"
[[ $(xdotool getwindowname "$window") == Brammelot ]] || fail "title is not exactly Brammelot"
eval "$(xdotool getwindowgeometry --shell "$window")"
[[ $WIDTH == 454 && $HEIGHT == 355 ]] || fail "inner size is ${WIDTH}x${HEIGHT}"

# Field squares in window coordinates: grid at (8, 24), 2 px border, 25 px cells
# with a 1 px line. The inside of a cell, clear of lines: one colour when empty.
square_inside() { echo "$((8 + 2 + $1 * 26 + 1)) $((24 + 2 + $2 * 26 + 1)) 23 23"; }
colours() { "$probe" colours "$window" "$@"; }
square_colours() { colours $(square_inside "$1" "$2"); }
square_pixel() { "$probe" pixel "$window" $((8 + 2 + $1 * 26 + 20)) $((24 + 2 + $2 * 26 + 20)); }
at_square() { xdotool mousemove --window "$window" $((8 + 2 + $1 * 26 + 12)) $((24 + 2 + $2 * 26 + 12)); }
click_square() { at_square "$1" "$2"; xdotool click 1; }
# A square by name: E7 is (5, 7).
click_named() {
    local name=$1
    click_square $(($(printf '%d' "'${name:0:1}") - 64)) "${name:1:1}"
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
# Waits up to 10 s for a command to succeed.
eventually() {
    local what=$1; shift
    for _ in $(seq 100); do
        "$@" && return 0
        sleep 0.1
    done
    fail "$what"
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

# The save path box (72, 0, 201 x 21): its whole text replaced by typing.
type_save_path() {
    xdotool mousemove --window "$window" 170 10 click 1
    xdotool key End shift+Home
    xdotool type --delay 20 "$1"
}
save() { xdotool mousemove --window "$window" 328 324 click 1; }
reset() { xdotool mousemove --window "$window" 404 324 click 1; }
size_of() { [[ -f $1 ]] && stat -c %s "$1" || echo 0; }
boxes() { xdotool search --onlyvisible --name '^Brammelot$' | wc -l; }

expect "-gt 1" "D8 shows its stone at start" square_colours 4 8
expect "-eq 1" "C9 is empty at start" square_colours 3 9
expect "-eq 1" "no stone is picked at start" label4
left_aligned $(square_inside 4 8) || fail "D8's stone is not at the left of its square"
left_aligned $(log_inside 0 1) || fail "the log's move number 1 is not at the left of its cell"

# A save replaces a longer file of the same name with the ten empty lines.
head -c 200 /dev/zero | tr '\0' x >"$folder/bm0.txt"
type_save_path "$save_path"
save
expect "-eq 50" "Save at start writes bm0.txt of 50 bytes over a longer one" size_of "$folder/bm0.txt"
cmp -s "$folder/bm0.txt" <(printf '   \r\n%.0s' {1..10}) || fail "bm0.txt is not ten unplayed lines"

click_square 5 7 # pick E7, a 1
expect "-gt 1" "the pick of E7 shows its name" label4
click_square 3 9 # over D8 to C9
expect "-eq 1" "the jump takes D8's stone" square_colours 4 8
expect "-eq 1" "the jump leaves E7 empty" square_colours 5 7
expect "-gt 1" "the stone lands on C9" square_colours 3 9
expect "-eq 1" "the pick ends with the jump" label4

# By the keys: E3 picked, PageUp takes it over E2 to E1.
click_square 5 3
expect "-gt 1" "the pick of E3 shows its name" label4
xdotool key Prior
expect "-gt 1" "PageUp jumps E3 to E1" square_colours 5 1
expect "-eq 1" "the jump to E1 takes E2's stone" square_colours 5 2
# Down twice over the emptied E2 and E3, Left picks D3, Home jumps it to A3.
xdotool key Down Down Left
expect "-gt 1" "Left picks D3" label4
xdotool key Home
expect "-gt 1" "Home jumps D3 to A3" square_colours 1 3
expect "-eq 1" "the jump to A3 takes B3's stone" square_colours 2 3
expect "-eq 1" "the jump to A3 takes C3's stone" square_colours 3 3

# By the wheel: from the empty G9 one notch away from the player picks G8,
# which jumps over H8 to I8.
click_square 7 9
xdotool click 4
expect "-gt 1" "the wheel picks G8" label4
click_square 9 8
expect "-gt 1" "G8 lands on I8" square_colours 9 8
expect "-eq 1" "the jump to I8 takes H8's stone" square_colours 8 8

# A drag from B6 to a pointer below and right of the field steps diagonally
# every 60 ms to the bottom row, then along it to I9: the pick of B6 ends on
# C7, a stone, and nothing moves.
empty_colour=$(square_pixel 1 9)
at_square 2 6
xdotool mousedown 1
xdotool mousemove --window "$window" 280 300
sleep 1.5
xdotool mouseup 1
is_current() { [[ $(square_pixel "$1" "$2") != "$empty_colour" ]]; }
eventually "the drag steps to I9" is_current 9 9
expect "-eq 1" "the drag over C7 ends the pick of B6" label4
expect "-gt 1" "B6 keeps its stone" square_colours 2 6

# Four moves: 5 + 1 + 7 + 4 points.
save
expect "-eq 70" "Save after four moves writes bm17.txt of 70 bytes" size_of "$folder/bm17.txt"

# A folder that does not exist: the failure box, and no file or folder made.
type_save_path "${save_path}missing$separator"
save
expect "-eq 2" "a save into a missing folder shows the failure box" boxes
if [[ -n ${BRAMMELOT_FAILURE_TEXT:-} ]]; then
    # shellcheck disable=SC2086
    shown=$(${BRAMMELOT_FAILURE_TEXT} | tr -d '\r')
    [[ $shown == "Cannot create file ${save_path}missing${separator}bm17.txt." ]] \
        || fail "the failure box says '$shown'"
fi
xdotool key Return
expect "-eq 1" "Return closes the failure box" boxes
[[ ! -e $folder/missing ]] || fail "the save made the missing folder"

# Reset, then a whole game of ten moves, saved.
reset
expect "-gt 1" "Reset puts E7's stone back" square_colours 5 7
expect "-eq 1" "Reset empties C9" square_colours 3 9
expect "-eq 1" "Reset empties the log" colours $(log_inside 1 1)
type_save_path "$save_path"
for square in E7 C9 E3 E1 D3 A3 F7 F9 C4 A6 F3 I6 G8 I8 B6 D8 C6 F3 H7 E4; do
    click_named "$square"
done
expect "-gt 1" "the tenth move is logged" colours $(log_inside 1 10)
before=$(ls "$folder" | wc -l)
save
full_games() { find "$folder" -maxdepth 1 -name 'bm*.txt' -size 100c | wc -l; }
expect "-eq 1" "Save after ten moves writes a file of 100 bytes" full_games
[[ $(ls "$folder" | wc -l) -eq $((before + 1)) ]] || fail "Save after ten moves left more than its file"

# After Reset, an empty ring square picks nothing; X11 reports a notch with
# Alt held as a sideways turn, and it still steps one row: B2, a stone.
reset
click_square 2 1
expect "-eq 1" "B1 picks nothing" label4
xdotool keydown alt click 5 keyup alt
expect "-gt 1" "Alt + wheel picks B2" label4

close_and_wait "$probe" "$window" "$pid"
echo "window test passed"
