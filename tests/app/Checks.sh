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
