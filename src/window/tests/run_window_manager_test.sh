#!/usr/bin/env bash
# The real binary under a real window manager (openbox): the window can be
# maximised, filling the work area with every control in its place at the top
# left, and restored to its designed size; it can be minimised and brought
# back; dragging its border does not resize it, though dragging its title bar
# moves it.
# Runs on an X display of its own (tests/x11/on_virtual_display gives it one).
# Usage: run_window_manager_test.sh BRAMMELOT X11_PROBE
set -euo pipefail

brammelot=$1
probe=$2

source "$(dirname "${BASH_SOURCE[0]}")/../../../tests/x11/shell_checks.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../../../tests/x11/close_and_wait.sh"
need_tools openbox wmctrl xdotool xprop xwininfo

# The window manager's own settings, never the user's: Debian's defaults.
home=$(mktemp -d)
export XDG_CONFIG_HOME=$home/config XDG_CACHE_HOME=$home/cache XDG_DATA_HOME=$home/data
openbox --sm-disable >"$home/openbox.log" 2>&1 & wm=$!
pid=""
cleanup() {
    [[ -z $pid ]] || kill "$pid" 2>/dev/null || true
    kill "$wm" 2>/dev/null || true
    wait "$wm" 2>/dev/null || true
    rm -rf "$home"
}
trap cleanup EXIT

window=""
# What a failure shows of the window as it is then.
now() { [[ -z $window ]] || echo " (now: inner $(inner), frame $(frame), $(states), state $(wm_state))"; }
wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
for _ in $(seq 200); do
    wm_running && break
    sleep 0.1
done
wm_running || { cat "$home/openbox.log" >&2; fail "openbox did not start"; }

"$brammelot" & pid=$!
window=$(timeout 30 xdotool search --sync --onlyvisible --name '^Brammelot$' | head -n 1) \
    || fail "no window titled Brammelot"
framed() { xprop -id "$window" _NET_FRAME_EXTENTS | grep -q ' = '; }
wait_for "openbox did not frame the window" framed

# The window's inner area on the screen: X Y WIDTH HEIGHT.
inner() {
    xwininfo -id "$window" | awk '/Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF }
        /^ *Width:/ { w = $NF } /^ *Height:/ { h = $NF } END { print x, y, w, h }'
}
# The frame's borders: LEFT RIGHT TOP BOTTOM.
extents() { xprop -id "$window" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g'; }
# The frame on the screen: X Y WIDTH HEIGHT.
frame() {
    local x y w h l r t b
    read -r x y w h < <(inner)
    read -r l r t b < <(extents)
    echo "$((x - l)) $((y - t)) $((w + l + r)) $((h + t + b))"
}
inner_size() { inner | awk '{ print $3 "x" $4 }'; }
has_size() { [[ $(inner_size) == "$1" ]]; }
states() { xprop -id "$window" _NET_WM_STATE; }
maximised() { states | grep -q _NET_WM_STATE_MAXIMIZED_VERT && states | grep -q _NET_WM_STATE_MAXIMIZED_HORZ; }
restored() { ! states | grep -q _NET_WM_STATE_MAXIMIZED && has_size 454x355; }
wm_state() { xprop -id "$window" WM_STATE | awk '/window state:/ { print $NF }'; }
iconic() { [[ $(wm_state) == Iconic ]]; }
normal() { [[ $(wm_state) == Normal ]]; }
# The designed inner area, as drawn: the controls and their texts.
design() { "$probe" digest "$window" 0 0 454 355; }
drag() { xdotool mousemove "$1" "$2" sleep 0.2 mousedown 1 sleep 0.2 mousemove $(($1 + 40)) $(($2 + 30)) \
    sleep 0.2 mousemove $(($1 + $3)) $(($2 + $4)) sleep 0.3 mouseup 1; }

allowed=$(xprop -id "$window" _NET_WM_ALLOWED_ACTIONS)
for action in MAXIMIZE_HORZ MAXIMIZE_VERT MINIMIZE CLOSE; do
    [[ $allowed == *_NET_WM_ACTION_$action* ]] || fail "openbox does not offer $action: $allowed"
done
has_size 454x355 || fail "inner size at start is $(inner_size)"
# The picture settles once the first paint is through.
designed=$(design)
sleep 0.5
designed=$(design)

# The title bar drags the window, so a drag reaches the window manager...
read -r x y _ _ < <(inner)
read -r _ _ top _ < <(extents)
drag $((x + 200)) $((y - top / 2)) 60 50
moved() { read -r nx ny _ _ < <(inner); [[ $nx -eq $((x + 60)) && $ny -eq $((y + 50)) ]]; }
wait_for "a drag of the title bar did not move the window from $x $y" moved
# ...and one from the frame's bottom right corner, its grip, leaves the size.
read -r fx fy fw fh < <(frame)
drag $((fx + fw - 2)) $((fy + fh - 2)) 120 90
sleep 1
has_size 454x355 || fail "a drag of the border resized the window$(now)"

wmctrl -i -r "$window" -b add,maximized_vert,maximized_horz
wait_for "the window was not maximised" maximised
workarea=$(xprop -root _NET_WORKAREA | sed 's/.*= //; s/,//g' | cut -d' ' -f1-4)
fills() { [[ $(frame) == "$workarea" ]]; }
wait_for "maximised, the frame does not fill the work area $workarea" fills
same_design() { [[ $(design) == "$designed" ]]; }
wait_for "maximised, the controls are not drawn as before" same_design

wmctrl -i -r "$window" -b remove,maximized_vert,maximized_horz
wait_for "the window was not restored to 454x355" restored
wait_for "restored, the controls are not drawn as before" same_design

xdotool windowminimize "$window"
wait_for "the window was not minimised" iconic
wmctrl -i -a "$window"
wait_for "the window did not come back from minimised" normal
wait_for "back from minimised, the window is not 454x355" has_size 454x355

close_and_wait "$probe" "$window" "$pid"
pid=""
echo "window manager test passed"
