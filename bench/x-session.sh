# An X server of the benchmarks' own: Xvfb on a free display with openbox as
# window manager, and the helpers the desktop benchmarks share. Sourced.

BENCH_X_PIDS=()

# start_x_session: exports DISPLAY.
start_x_session() {
    local n tries
    for n in $(seq 170 240); do
        [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] || break
    done
    Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
    BENCH_X_PIDS+=($!)
    export DISPLAY=":$n"
    for tries in $(seq 100); do
        xdpyinfo >/dev/null 2>&1 && break
        sleep 0.1
    done
    xdpyinfo >/dev/null 2>&1 || { echo "Xvfb did not start on $DISPLAY" >&2; return 1; }
    openbox >/dev/null 2>&1 &
    BENCH_X_PIDS+=($!)
    for tries in $(seq 300); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && return 0
        sleep 0.1
    done
    echo "openbox did not start on $DISPLAY" >&2
    return 1
}

stop_x_session() {
    local pid
    for pid in "${BENCH_X_PIDS[@]}"; do kill "$pid" 2>/dev/null || true; done
    for pid in "${BENCH_X_PIDS[@]}"; do wait "$pid" 2>/dev/null || true; done
    BENCH_X_PIDS=()
}

# timer_window: the id of the visible window titled "Quorvel", if there is one.
timer_window() {
    { xdotool search --onlyvisible --name '^Quorvel$' 2>/dev/null || true; } | head -n 1
}

# close_timer PID WINDOW: Ctrl+End, as a user ends the timer; a timer still
# running after 3 s is terminated. Prints how it ended.
close_timer() {
    local pid=$1 id=$2 tries
    xdotool windowactivate --sync "$id" >/dev/null 2>&1 || true
    xdotool key --clearmodifiers ctrl+End >/dev/null 2>&1 || true
    for tries in $(seq 30); do
        kill -0 "$pid" 2>/dev/null || { wait "$pid" 2>/dev/null || true; echo "closed by Ctrl+End"; return 0; }
        sleep 0.1
    done
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    echo "did not close on Ctrl+End; terminated"
}

# status_kib PID FIELD: a size from /proc/PID/status (VmHWM, VmRSS), in KiB.
status_kib() {
    awk -v field="$2:" '$1 == field { print $2 }' "/proc/$1/status"
}
