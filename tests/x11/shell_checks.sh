# What the shell tests of the real binary share: a failure that says why, the
# tools a test needs, and waiting for a state. A test may define now() to say
# how things stand when a wait fails.
fail() { echo "FAIL: $*" >&2; exit 1; }

need_tools() {
    local tool
    for tool in "$@"; do
        command -v "$tool" >/dev/null || fail "$tool is missing (scripts/install-deps installs it)"
    done
}

now() { :; }

# Waits up to 20 s for a command to succeed.
wait_for() {
    local what=$1; shift
    for _ in $(seq 200); do
        "$@" && return 0
        sleep 0.1
    done
    fail "$what$(now)"
}
