# The tally of a test script's checks: fail counts a failed check and goes
# on, so that one run reports every check that fails; finish_checks closes
# the script. Sourced.

CHECK_FAILURES=0

# fail MESSAGE
fail() {
    echo "FAIL: $*"
    CHECK_FAILURES=$((CHECK_FAILURES + 1))
}

# finish_checks WHAT_PASSED: the closing line; exits 1 when a check failed.
finish_checks() {
    if [ "$CHECK_FAILURES" -ne 0 ]; then
        echo "FAIL: $CHECK_FAILURES check(s) failed"
        exit 1
    fi
    echo "PASS: $*"
}

# shows WANTED LOOK...: true once `look LOOK...` (the script's own way of
# reading the window) gives WANTED, within 10 s; a compositing window
# manager shows a change some frames later.
shows() {
    local wanted=$1 tries
    shift
    for tries in $(seq 100); do
        [ "$(look "$@")" = "$wanted" ] && return 0
        sleep 0.1
    done
    return 1
}

# leaves OLD LOOK...: true once `look LOOK...` gives anything but OLD, within
# 10 s.
leaves() {
    local old=$1 tries
    shift
    for tries in $(seq 100); do
        [ "$(look "$@")" != "$old" ] && return 0
        sleep 0.1
    done
    return 1
}
