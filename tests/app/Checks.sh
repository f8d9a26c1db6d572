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

# wait_until SECONDS COMMAND...: true as soon as COMMAND succeeds, tried
# every tenth of a second; false when it has not within SECONDS (a whole or
# decimal number). The time is measured, not counted in tries: on a loaded
# machine each try takes longer. COMMAND is tried once more at the end, so a
# try that started late still counts.
wait_until() {
    local seconds=$1 whole fraction deadline
    shift
    whole=${seconds%%.*}
    fraction=000000
    [[ $seconds != *.* ]] || fraction=${seconds#*.}000000
    deadline=$(($(now_us) + ${whole:-0} * 1000000 + 10#${fraction:0:6}))
    while :; do
        "$@" && return 0
        [ "$(now_us)" -lt "$deadline" ] || break
        sleep 0.1
    done
    "$@"
}

# holds_for SECONDS COMMAND...: true when COMMAND succeeds on every try, one
# every tenth of a second, for SECONDS; false at the first that fails. For
# what must not happen: only a span of time shows that it does not.
holds_for() {
    ! wait_until "$1" not "${@:2}"
}

# not COMMAND...: true when COMMAND fails.
not() { ! "$@"; }

# now_us: the clock in microseconds.
now_us() { echo "${EPOCHREALTIME/./}"; }

# looks WANTED LOOK...: true when `look LOOK...` (the script's own way of
# reading the window) gives WANTED now.
looks() {
    [ "$(look "${@:2}")" = "$1" ]
}

# shows WANTED LOOK...: true once `look LOOK...` gives WANTED, within 10 s; a
# compositing window manager shows a change some frames later.
shows() {
    wait_until 10 looks "$@"
}

# leaves OLD LOOK...: true once `look LOOK...` gives anything but OLD, within
# 10 s.
leaves() {
    wait_until 10 not looks "$@"
}
