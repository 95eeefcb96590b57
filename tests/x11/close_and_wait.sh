# shellcheck shell=bash
# Sourced by the tests of a real program on X. Needs the sourcing script's
# fail MESSAGE, which must not return.
#
# close_and_wait PROBE WINDOW PID: closes WINDOW as a window manager's close
# button does, then expects its program, PID, to end with exit code 0 within
# 10 s; one that does not end is killed.
close_and_wait() {
    local probe=$1 window=$2 pid=$3 status=0
    "$probe" close "$window"
    for _ in $(seq 100); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    if kill -0 "$pid" 2>/dev/null; then
        kill "$pid" 2>/dev/null || true
        fail "still running 10 s after the window was closed"
    fi
    wait "$pid" || status=$?
    [[ $status -eq 0 ]] || fail "exit code $status after the window was closed"
}
