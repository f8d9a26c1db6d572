# The desktop benchmarks' X session (the tests' own Xvfb with openbox) and the
# helpers they share. Sourced.

source "$(dirname "${BASH_SOURCE[0]}")/../tests/app/XServer.sh"

# start_x_session: exports DISPLAY.
# QUORVEL_BENCH_WM names another window manager than openbox: mutter or kwin.
start_x_session() { start_xserver 1280 1024 "${QUORVEL_BENCH_WM:-openbox}"; }
stop_x_session() { stop_xserver; }

# close_timer PID WINDOW: Ctrl+End, as a user ends the timer; a timer still
# running after 3 s is terminated. Prints how it ended.
close_timer() {
    local pid=$1 id=$2
    press "$id" ctrl+End >/dev/null 2>&1 || true
    if ended_within "$pid" 3; then
        echo "closed by Ctrl+End"
        return 0
    fi
    stop_processes "$pid"
    echo "did not close on Ctrl+End; terminated"
}

# status_kib PID FIELD: a size from /proc/PID/status (VmHWM, VmRSS), in KiB.
status_kib() {
    awk -v field="$2:" '$1 == field { print $2 }' "/proc/$1/status"
}
