#!/usr/bin/env bash
# The virtual-display launcher: a server of its own for each run, that stays up
# for every client, a clean exit, and the command's status, input and ending.
# Usage: on_virtual_display_test.sh ON_VIRTUAL_DISPLAY
set -euo pipefail

launcher=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }

# Clients that come and go one after the other, as a test's probes do, are
# each let in: the server does not reset when the last one leaves.
"$launcher" sh -c 'for i in $(seq 300); do xprop -root >/dev/null || exit 1; done' ||
    fail "a client in 300 was turned away"

# The command's exit status and standard input are its own.
status=0
"$launcher" sh -c 'exit 7' || status=$?
[[ $status -eq 7 ]] || fail "exit status 7 came back as $status"
[[ $(echo stones | "$launcher" cat) == stones ]] || fail "standard input did not reach the command"

# Launchers started together get a display each, live until all have looked:
# each marks its own server and finds its mark, not another's.
together=4
for run in $(seq $together); do
    "$launcher" sh -c '
        xprop -root -f BRAMMELOT_RUN 8s -set BRAMMELOT_RUN "$1"
        echo "$DISPLAY" >"$2/display.$1"
        for _ in $(seq 300); do
            [ "$(ls "$2" | grep -c "^display\.")" -ge "$3" ] && break
            sleep 0.1
        done
        xprop -root BRAMMELOT_RUN | grep -qx "BRAMMELOT_RUN(STRING) = \"$1\"" ||
            { echo "run $1 on $DISPLAY finds $(xprop -root BRAMMELOT_RUN)" >&2; exit 1; }
        ' sh "$run" "$work" "$together" &
done
failed=0
for job in $(jobs -p); do wait "$job" || failed=1; done
[[ $failed -eq 0 ]] || fail "launchers started together shared a display"
[[ $(sort -u "$work"/display.* | wc -l) -eq $together ]] || fail "displays: $(cat "$work"/display.*)"

# The runtime folder is private while the command runs and gone afterwards.
"$launcher" sh -c 'stat -c %a "$XDG_RUNTIME_DIR" >"$1/mode"; echo "$XDG_RUNTIME_DIR" >"$1/runtime"' sh "$work"
[[ $(<"$work/mode") == 700 ]] || fail "runtime folder mode $(<"$work/mode")"
[[ ! -e $(<"$work/runtime") ]] || fail "runtime folder left behind"

# Stopped from outside, the launcher ends the command and cleans up.
"$launcher" sh -c 'echo $$ >"$1/command"; echo "$XDG_RUNTIME_DIR" >"$1/stopped"; exec sleep 60' sh "$work" &
launcher_pid=$!
for _ in $(seq 300); do [[ -s $work/stopped ]] && break; sleep 0.1; done
[[ -s $work/stopped ]] || fail "the command to be stopped never started"
kill -TERM "$launcher_pid"
status=0
wait "$launcher_pid" || status=$?
[[ $status -eq 143 ]] || fail "stopped launcher ended with $status"
for _ in $(seq 50); do kill -0 "$(<"$work/command")" 2>/dev/null || break; sleep 0.1; done
! kill -0 "$(<"$work/command")" 2>/dev/null || fail "the command outlived its launcher"
[[ ! -e $(<"$work/stopped") ]] || fail "stopped launcher left its runtime folder"
echo "virtual displays: separate, steady, cleaned up"
