#!/usr/bin/env bash
# The real binary as a native Wayland client, under weston on an X display of
# its own (tests/x11/on_virtual_display), driven through weston's own input.
# Wayland has no resize step: the window asks for its designed size as the
# least and for no most, and keeps its size when its border is dragged; the
# compositor may still maximise it, and it then fills the work area, and comes
# back to its size when restored.
# What the window asks of the compositor is read from its protocol log
# (WAYLAND_DEBUG); its size is the last window geometry it sets there.
# Usage: run_wayland_test.sh BRAMMELOT
set -euo pipefail

brammelot=$1

source "$(dirname "${BASH_SOURCE[0]}")/../../../tests/x11/shell_checks.sh"
need_tools weston xdotool

# The compositor's socket in the test's own runtime folder, under a name of
# its own: safe beside any other test.
dir=$(mktemp -d)
socket=brammelot-$$
log=$dir/brammelot.log
weston --no-config --backend=x11-backend.so --use-pixman --width=1000 --height=700 --idle-time=0 \
    --socket="$socket" >"$dir/weston.log" 2>&1 & compositor=$!
pid=""
cleanup() {
    [[ -z $pid ]] || kill "$pid" 2>/dev/null || true
    kill "$compositor" 2>/dev/null || true
    wait "$compositor" 2>/dev/null || true
    rm -rf "$dir"
}
trap cleanup EXIT

now() { echo " (now: $(geometry))"; }
wait_for "weston did not start" test -S "$XDG_RUNTIME_DIR/$socket"

WAYLAND_DISPLAY=$socket QT_QPA_PLATFORM=wayland WAYLAND_DEBUG=1 "$brammelot" >"$log" 2>&1 & pid=$!

# The window's size as it last told the compositor: WIDTH HEIGHT.
geometry() { sed -n 's/.*xdg_surface@[0-9]*\.set_window_geometry(0, 0, \([0-9]*\), \([0-9]*\))$/\1 \2/p' "$log" | tail -n 1; }
has_geometry() { [[ $(geometry) == "$1" ]]; }
shown() { [[ -n $(geometry) ]]; }
wait_for "the window was not shown" shown
sleep 0.5
designed=$(geometry)
read -r width height <<<"$designed"

# The size requests: the designed size as the least, none as the most, since
# a compositor offers maximise only to a window it may resize.
grep -q 'xdg_toplevel@[0-9]*\.set_min_size(454, 355)$' "$log" || fail "no minimum of 454 x 355: $(grep set_min_size "$log")"
grep -q 'xdg_toplevel@[0-9]*\.set_max_size(0, 0)$' "$log" || fail "a maximum size: $(grep set_max_size "$log")"
! grep -q 'set_max_size([1-9]' "$log" || fail "a maximum size: $(grep set_max_size "$log")"

# Where the window is on the compositor's output, found as the pointer goes
# over it: X Y of its top left corner, from where the window heard the pointer.
origin() {
    local x y n hit
    for y in 100 300 500; do
        for x in 100 300 500 700 900; do
            n=$(wc -l <"$log")
            xdotool mousemove "$x" "$y"
            sleep 0.3
            hit=$(tail -n +"$((n + 1))" "$log" | grep -E 'wl_pointer@[0-9]+\.(enter|motion)\(' | tail -n 1 || true)
            if [[ -n $hit ]]; then
                read -r lx ly < <(sed -E 's/.*, (-?[0-9]+)\.[0-9]+, (-?[0-9]+)\.[0-9]+\)$/\1 \2/' <<<"$hit")
                echo "$((x - lx)) $((y - ly))"
                return
            fi
        done
    done
    fail "the pointer found the window nowhere"
}
drag() { xdotool mousemove "$1" "$2" sleep 0.2 mousedown 1 sleep 0.2 mousemove $(($1 + 30)) $(($2 + 20)) \
    sleep 0.2 mousemove $(($1 + $3)) $(($2 + $4)) sleep 0.3 mouseup 1; }
# The title bar's maximise button, the second from the right.
maximise_button() { xdotool mousemove $(($1 + $3 - 40)) $(($2 + 14)) sleep 0.2 click 1; }

# A drag from the bottom right corner, its grip, leaves the size.
read -r x y < <(origin)
drag $((x + width - 2)) $((y + height - 2)) 120 90
sleep 1
has_geometry "$designed" || fail "a drag of the border resized the window from $designed to $(geometry)"

# Maximised, the window fills the output below weston's panel.
maximise_button "$x" "$y" "$width"
fills() { read -r w h <<<"$(geometry)"; [[ $w -eq 1000 && $h -gt $height && $h -le 700 ]]; }
wait_for "the window was not maximised" fills
read -r x y < <(origin)
read -r w _ <<<"$(geometry)"
maximise_button "$x" "$y" "$w"
wait_for "the window was not restored to $designed" has_geometry "$designed"

# The same from the compositor's own key for it, which the window does not ask for.
read -r x y < <(origin)
xdotool mousemove $((x + width / 2)) $((y + 6)) click 1 key super+shift+m
wait_for "maximised by the compositor, the window does not fill the output" fills
xdotool key super+shift+m
wait_for "restored by the compositor, the window is not $designed" has_geometry "$designed"

kill "$pid"
wait "$pid" 2>/dev/null || true
pid=""
echo "wayland test passed: asks for at least 454 x 355 and no most; stays $designed when dragged; maximises"
