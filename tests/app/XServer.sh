# Shared by the tests that need a real X server: starts Xvfb on a free
# display with openbox as window manager, and stops both on exit. Sourced.

XSERVER_PIDS=()

# Under AddressSanitizer: xkbcommon hands strndup key names that are not
# zero-terminated, which the strict string check reports although strndup
# stops at its length.
# On a real X desktop the program also loads D-Bus, whose leaks are listed
# with the others of system libraries.
if [ -n "${ASAN_OPTIONS:-}" ]; then
    export ASAN_OPTIONS="$ASAN_OPTIONS:strict_string_checks=0"
    export LSAN_OPTIONS="${LSAN_OPTIONS:-}:suppressions=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/x-session-lsan.supp"
fi

stop_xserver() {
    local pid
    for pid in "${XSERVER_PIDS[@]}"; do
        kill "$pid" 2>/dev/null || true
    done
    for pid in "${XSERVER_PIDS[@]}"; do
        wait "$pid" 2>/dev/null || true
    done
    XSERVER_PIDS=()
}

# start_xserver WIDTH HEIGHT: exports DISPLAY.
start_xserver() {
    local width=$1 height=$2 tries number_file
    # Xvfb picks a free display itself and says which: tests run side by
    # side, and a number chosen by looking first can be taken meanwhile.
    number_file=$(mktemp "${TMPDIR:-/tmp}/quorvel-display.XXXXXX")
    # -ac: the tests also run the program as another user.
    Xvfb -displayfd 3 -screen 0 "${width}x${height}x24" -nolisten tcp -ac 3>"$number_file" >/dev/null 2>&1 &
    XSERVER_PIDS+=($!)
    for tries in $(seq 100); do
        [ -s "$number_file" ] && break
        sleep 0.1
    done
    local number
    number=$(tr -dc 0-9 <"$number_file")
    rm -f "$number_file"
    [ -n "$number" ] || { echo "FAIL: no Xvfb could be started"; return 1; }
    export DISPLAY=":$number"
    for tries in $(seq 100); do
        xdpyinfo >/dev/null 2>&1 && break
        sleep 0.1
    done
    xdpyinfo >/dev/null 2>&1 || { echo "FAIL: Xvfb did not answer on $DISPLAY"; return 1; }
    openbox >/dev/null 2>&1 &
    XSERVER_PIDS+=($!)
    for tries in $(seq 100); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && return 0
        sleep 0.1
    done
    echo "FAIL: openbox did not start"
    return 1
}

# wait_window TITLE [SECONDS]: prints the id of the first window with exactly that title.
wait_window() {
    local title=$1 seconds=${2:-20} tries id
    for tries in $(seq $((seconds * 10))); do
        id=$(xdotool search --onlyvisible --name "^${title}\$" 2>/dev/null | head -n 1)
        [ -n "$id" ] && { echo "$id"; return 0; }
        sleep 0.1
    done
    return 1
}

# window_field ID FIELD: a number from xwininfo ("Width", "Absolute upper-left X", ...).
window_field() {
    xwininfo -id "$1" | sed -n "s/^ *$2: *\(-\{0,1\}[0-9]*\).*/\1/p"
}

# wait_exit PID SECONDS: waits for the process and sets EXIT_STATUS; 124
# when it did not end in time (it is then killed).
wait_exit() {
    local pid=$1 seconds=$2 tries
    EXIT_STATUS=124
    for tries in $(seq $((seconds * 10))); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    if kill -0 "$pid" 2>/dev/null; then
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
        return 0
    fi
    EXIT_STATUS=0
    wait "$pid" || EXIT_STATUS=$?
}

# press WINDOW_ID KEYS...: activates the window and types the keys into it.
press() {
    local id=$1
    shift
    xdotool windowactivate --sync "$id" >/dev/null 2>&1 || true
    xdotool key --clearmodifiers "$@"
}
