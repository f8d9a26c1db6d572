# Shared by the tests that need a real X server: starts Xvfb on a free
# display with a window manager, and stops both on exit. Sourced.

source "$(dirname "${BASH_SOURCE[0]}")/Checks.sh"

# Under AddressSanitizer: xkbcommon hands strndup key names that are not
# zero-terminated, which the strict string check reports although strndup
# stops at its length.
# On a real X desktop the program also loads D-Bus, whose leaks are listed
# with the others of system libraries.
if [ -n "${ASAN_OPTIONS:-}" ]; then
    export ASAN_OPTIONS="$ASAN_OPTIONS:strict_string_checks=0"
    export LSAN_OPTIONS="${LSAN_OPTIONS:-}:suppressions=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/x-session-lsan.supp"
fi

# Seconds to wait for Xvfb and for the window manager to come up. A first
# start on a fresh machine, with other tests starting theirs side by side,
# takes many seconds (font caches, shared libraries read from a cold disk).
XSERVER_WAIT=${QUORVEL_X_WAIT:-60}

# Seconds a helper has to end on TERM before it is killed: a window manager
# or server that hangs must not hold up the test that stops it.
XSERVER_STOP_WAIT=${QUORVEL_X_STOP_WAIT:-5}

XSERVER_PIDS=()
XSERVER_DIR=

# none_running PID...: true when none of the processes runs any more.
none_running() {
    local pid
    for pid in "$@"; do
        ! kill -0 "$pid" 2>/dev/null || return 1
    done
}

# stop_processes PID...: TERM to each, KILL to those still running after
# XSERVER_STOP_WAIT seconds; returns once all have ended.
stop_processes() {
    local pid
    [ $# -gt 0 ] || return 0
    for pid in "$@"; do
        kill "$pid" 2>/dev/null || true
    done
    wait_until "$XSERVER_STOP_WAIT" none_running "$@" || true
    for pid in "$@"; do
        kill -KILL "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
}

stop_xserver() {
    stop_processes "${XSERVER_PIDS[@]}"
    XSERVER_PIDS=()
    [ -z "$XSERVER_DIR" ] || rm -rf "$XSERVER_DIR"
    XSERVER_DIR=
}

# xserver_failed WHAT LOG: says what did not come up, and what it printed.
xserver_failed() {
    echo "FAIL: $1"
    if [ -s "$2" ]; then
        echo "-- output of $(basename "$2" .log):"
        cat "$2"
    else
        echo "-- $(basename "$2" .log) printed nothing"
    fi
    return 1
}

# start_session_bus FOLDER: a private D-Bus session bus with its socket in
# FOLDER, stopped with the X session; sets XSERVER_BUS to its address.
start_session_bus() {
    local folder=$1
    XSERVER_BUS="unix:path=$folder/bus"
    dbus-daemon --session --nofork --nopidfile --address="$XSERVER_BUS" >"$folder/dbus.log" 2>&1 &
    XSERVER_PIDS+=($!)
    wait_until "$XSERVER_WAIT" test -S "$folder/bus" && return 0
    xserver_failed "no session bus came up within $XSERVER_WAIT s" "$folder/dbus.log"
}

# settle_openbox_keys: the first key xdotool sends switches the server's
# keyboard map to that of its test device, and openbox then gives up its key
# grabs and takes them again: a key bound to it sent meanwhile (Alt+F4) goes
# to the window instead. One Shift has that done; openbox handles what it is
# sent in order, so once it has added a desktop and taken it away again at
# our asking, it holds its grabs again.
settle_openbox_keys() {
    local count want
    count=$(xprop -root _NET_NUMBER_OF_DESKTOPS | sed -n 's/.* = \([0-9]*\)$/\1/p')
    [ -n "$count" ] || { echo "FAIL: openbox set no number of desktops on $DISPLAY"; return 1; }
    xdotool key shift
    for want in $((count + 1)) "$count"; do
        xdotool set_num_desktops "$want"
        wait_until "$XSERVER_WAIT" desktops_are "$want" && continue
        echo "FAIL: openbox did not answer on $DISPLAY within $XSERVER_WAIT s"
        return 1
    done
}

# desktops_are COUNT: true when the window manager says it has COUNT desktops.
desktops_are() { xprop -root _NET_NUMBER_OF_DESKTOPS | grep -q " = $1\$"; }

# x_answers: true when the X server on DISPLAY answers.
x_answers() { xdpyinfo >/dev/null 2>&1; }

# xvfb_said_display PID: true once Xvfb has named its display, or has ended.
xvfb_said_display() { [ -s "$XSERVER_DIR/display" ] || ! kill -0 "$1" 2>/dev/null; }

# wm_came_up WM PID STARTED_MARK: true once the window manager manages the
# screen, or has ended (which the caller tells apart).
wm_came_up() {
    ! kill -0 "$2" 2>/dev/null && return 0
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" &&
        { [ "$1" != openbox ] || [ -e "$3" ]; }
}

# start_xserver WIDTH HEIGHT [WINDOW_MANAGER [DEPTH]]: a private Xvfb with a
# window manager on it, openbox unless named: mutter (GNOME's) or kwin
# (KDE's), both in their X11 modes; its screen DEPTH bits a pixel (24);
# exports DISPLAY.
start_xserver() {
    local width=$1 height=$2 wm=${3:-openbox} depth=${4:-24} number
    XSERVER_DIR=$(mktemp -d "${TMPDIR:-/tmp}/quorvel-xsession.XXXXXX")
    # Xvfb picks a free display itself and says which: tests run side by
    # side, and a number chosen by looking first can be taken meanwhile.
    # -ac: the tests also run the program as another user. -noreset: a
    # server that resets when its last client leaves (the check below, before
    # the window manager comes) now and then refuses the next one meanwhile.
    Xvfb -displayfd 3 -screen 0 "${width}x${height}x${depth}" -nolisten tcp -ac -noreset \
        3>"$XSERVER_DIR/display" >"$XSERVER_DIR/Xvfb.log" 2>&1 &
    local xvfb=$!
    XSERVER_PIDS+=("$xvfb")
    wait_until "$XSERVER_WAIT" xvfb_said_display "$xvfb" || true
    number=$(tr -dc 0-9 <"$XSERVER_DIR/display")
    [ -n "$number" ] || { xserver_failed "no Xvfb could be started within $XSERVER_WAIT s" "$XSERVER_DIR/Xvfb.log"; return 1; }
    export DISPLAY=":$number"
    wait_until "$XSERVER_WAIT" x_answers ||
        { xserver_failed "Xvfb did not answer on $DISPLAY within $XSERVER_WAIT s" "$XSERVER_DIR/Xvfb.log"; return 1; }

    # The window manager reads the system's default settings, not the
    # user's, and joins no session manager of the user's desktop. GNOME's
    # and KDE's want a session bus and a runtime folder: both their own.
    # openbox claims the screen (the check window on the root) before it has
    # read its settings, grabbed its keys and taken over the windows already
    # there: a window mapped meanwhile can stay unmanaged and unmapped, and a
    # key bound to it can go unseen. It runs its startup command only once
    # all that is done.
    local command started_mark=$XSERVER_DIR/wm-started
    case $wm in
    openbox) command=(openbox --sm-disable --startup "touch '$started_mark'") ;;
    mutter) command=(mutter --x11 --replace --sm-disable) ;;
    kwin) command=(kwin_x11 --replace) ;;
    *) echo "FAIL: no window manager called $wm is known here"; return 1 ;;
    esac
    mkdir "$XSERVER_DIR/config" "$XSERVER_DIR/cache" "$XSERVER_DIR/data"
    mkdir -m 700 "$XSERVER_DIR/runtime"
    local bus=()
    if [ "$wm" != openbox ]; then
        start_session_bus "$XSERVER_DIR/runtime" || return 1
        bus=(DBUS_SESSION_BUS_ADDRESS="$XSERVER_BUS")
    fi
    env -u SESSION_MANAGER -u DBUS_SESSION_BUS_ADDRESS "${bus[@]}" HOME="$XSERVER_DIR" \
        XDG_RUNTIME_DIR="$XSERVER_DIR/runtime" XDG_CONFIG_HOME="$XSERVER_DIR/config" \
        XDG_CACHE_HOME="$XSERVER_DIR/cache" XDG_DATA_HOME="$XSERVER_DIR/data" \
        "${command[@]}" >"$XSERVER_DIR/$wm.log" 2>&1 &
    local wm_pid=$! started=$SECONDS
    XSERVER_PIDS+=("$wm_pid")
    if wait_until "$XSERVER_WAIT" wm_came_up "$wm" "$wm_pid" "$started_mark"; then
        if ! kill -0 "$wm_pid" 2>/dev/null; then
            local status=0
            wait "$wm_pid" || status=$?
            xserver_failed "$wm ended with status $status before it managed $DISPLAY" "$XSERVER_DIR/$wm.log"
            return 1
        fi
        [ "$wm" != openbox ] || settle_openbox_keys || return 1
        echo "X session on $DISPLAY: $wm ready after about $((SECONDS - started)) s"
        return 0
    fi
    xserver_failed "$wm did not start on $DISPLAY within $XSERVER_WAIT s" "$XSERVER_DIR/$wm.log"
}

# start_session [--wm WM] [--size WIDTHxHEIGHT] [--scale N] [--dpi DPI]
#               [--layout LAYOUT] [--depth DEPTH]: the X session a test runs the timer in,
# through Qt's X11 platform (QT_QPA_PLATFORM=xcb). A screen of WIDTH x
# HEIGHT (1024 x 768) times N (1), managed by WM (openbox); the desktop's
# Xft.dpi set to DPI, 96 times N unless given, when either is; the keyboard
# layout set to LAYOUT when given; DEPTH bits a pixel (24). Exports DISPLAY and XDG_RUNTIME_DIR, a
# runtime folder of the program's own, new with each session. SCRATCH is a
# temporary folder of the test's, made at the first session. On exit the
# test's own end_test runs, if it has one, then the session and SCRATCH go.
# A test may start one session after another, or several side by side in
# subshells, each ended with its subshell.
start_session() {
    local wm=openbox size=1024x768 scale=1 dpi='' layout='' depth=24
    while [ $# -gt 0 ]; do
        case $1 in
        --wm) wm=$2 ;;
        --size) size=$2 ;;
        --scale) scale=$2 ;;
        --dpi) dpi=$2 ;;
        --layout) layout=$2 ;;
        --depth) depth=$2 ;;
        *) echo "FAIL: start_session: no option $1"; return 1 ;;
        esac
        shift 2
    done
    make_scratch
    export QT_QPA_PLATFORM=xcb
    start_xserver $((${size%x*} * scale)) $((${size#*x} * scale)) "$wm" "$depth" || return 1
    mkdir -m 700 "$XSERVER_DIR/program-runtime"
    export XDG_RUNTIME_DIR="$XSERVER_DIR/program-runtime"
    [ -z "$dpi" ] && [ "$scale" = 1 ] ||
        xprop -root -f RESOURCE_MANAGER 8s -set RESOURCE_MANAGER "Xft.dpi:	${dpi:-$((96 * scale))}"
    [ -z "$layout" ] || setxkbmap "$layout"
}

# make_scratch: makes SCRATCH unless there is one, and ends the sessions
# of this shell on its exit, as end_session does; for a test that makes its
# folder before its sessions.
make_scratch() {
    if [ -z "${SCRATCH:-}" ]; then
        # Readable by all: some tests run the program as another user.
        SCRATCH=$(mktemp -d "${TMPDIR:-/tmp}/quorvel-$(basename "$0").XXXXXX")
        chmod 755 "$SCRATCH"
        SCRATCH_OWNER=$BASHPID
    fi
    [ "${SESSION_OWNER:-}" = "$BASHPID" ] || { SESSION_OWNER=$BASHPID; trap end_session EXIT; }
}

# end_session: the test's end_test if it has one, the X session with all it
# started, and SCRATCH when this shell made it.
end_session() {
    if declare -F end_test >/dev/null; then end_test || true; fi
    stop_xserver
    [ "${SCRATCH_OWNER:-}" != "$BASHPID" ] || rm -rf "$SCRATCH"
}

# start_timer COMMAND...: starts the timer (or whatever COMMAND runs) in the
# background and waits for its window, as wait_timer does.
start_timer() {
    "$@" &
    wait_timer $!
}

# wait_timer PID: the timer started as PID, stopped with the session if it
# still runs (TIMER_PID); waits until a window titled Quorvel shows and the
# window manager has framed it, its place and size then final, and sets
# TIMER_WINDOW. Fails when none has within QUORVEL_WINDOW_WAIT seconds (30),
# and then stops the program.
wait_timer() {
    TIMER_PID=$1 TIMER_WINDOW=
    XSERVER_PIDS+=("$TIMER_PID")
    if TIMER_WINDOW=$(wait_window Quorvel "${QUORVEL_WINDOW_WAIT:-30}") && wait_framed "$TIMER_WINDOW"; then
        return 0
    fi
    stop_processes "$TIMER_PID"
    return 1
}

# framed WINDOW_ID: true once the window manager has told the window its
# frame (_NET_FRAME_EXTENTS).
framed() { xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | grep -q ' = '; }

# wait_framed WINDOW_ID: true once the window is framed, within 10 s.
wait_framed() { wait_until 10 framed "$1"; }

# x11_socket_folder_ready: true once /tmp/.X11-unix is there, writable by
# all, as mutter checks before it starts its Xwayland. On a machine where no
# X server ran yet an Xvfb of another test may be making it just then, first
# without the write bits, then with them: a mutter that looks in between
# gives up. So the folder is made whole, by renaming one ready in place, and
# then waited for.
x11_socket_folder_writable() { [ -d /tmp/.X11-unix ] && [ -n "$(find /tmp/.X11-unix -maxdepth 0 -perm -1777)" ]; }
x11_socket_folder_ready() {
    if [ ! -e /tmp/.X11-unix ]; then
        local made
        made=$(mktemp -d /tmp/.X11-unix.XXXXXX) && chmod 1777 "$made" &&
            { mv -n -T "$made" /tmp/.X11-unix 2>/dev/null || true; }
        [ -z "$made" ] || [ ! -d "$made" ] || rmdir "$made" 2>/dev/null || true
    fi
    wait_until 10 x11_socket_folder_writable ||
        { echo "FAIL: /tmp/.X11-unix is not a folder all may write in, which mutter needs for its Xwayland" >&2; return 1; }
}

# start_wayland_session WIDTH HEIGHT: GNOME's compositor, mutter, as a
# headless Wayland session with one virtual monitor and its own Xwayland,
# all private to the test: its own runtime folder, session bus and settings.
# Exports XDG_RUNTIME_DIR, WAYLAND_DISPLAY, and DISPLAY and XAUTHORITY for
# its Xwayland.
start_wayland_session() {
    local width=$1 height=$2 number auth
    XSERVER_DIR=$(mktemp -d "${TMPDIR:-/tmp}/quorvel-wayland.XXXXXX")
    mkdir "$XSERVER_DIR/config" "$XSERVER_DIR/cache" "$XSERVER_DIR/data"
    mkdir -m 700 "$XSERVER_DIR/runtime"
    start_session_bus "$XSERVER_DIR/runtime" || return 1
    x11_socket_folder_ready || return 1
    env -u SESSION_MANAGER -u DISPLAY -u WAYLAND_DISPLAY -u XAUTHORITY DBUS_SESSION_BUS_ADDRESS="$XSERVER_BUS" \
        HOME="$XSERVER_DIR" XDG_RUNTIME_DIR="$XSERVER_DIR/runtime" XDG_CONFIG_HOME="$XSERVER_DIR/config" \
        XDG_CACHE_HOME="$XSERVER_DIR/cache" XDG_DATA_HOME="$XSERVER_DIR/data" \
        mutter --wayland --headless --virtual-monitor "${width}x${height}" --sm-disable \
        >"$XSERVER_DIR/mutter.log" 2>&1 &
    local compositor=$! started=$SECONDS
    XSERVER_PIDS+=("$compositor")
    wait_until "$XSERVER_WAIT" mutter_came_up "$XSERVER_DIR" "$compositor" || true
    if ! kill -0 "$compositor" 2>/dev/null; then
        xserver_failed "mutter ended before its Wayland session came up" "$XSERVER_DIR/mutter.log"
        return 1
    fi
    number=$(mutter_display "$XSERVER_DIR") && auth=$(mutter_authority "$XSERVER_DIR") ||
        { xserver_failed "mutter's Wayland session did not come up within $XSERVER_WAIT s" "$XSERVER_DIR/mutter.log"; return 1; }
    export XDG_RUNTIME_DIR="$XSERVER_DIR/runtime" WAYLAND_DISPLAY=wayland-0 DISPLAY=":$number" XAUTHORITY="$auth"
    wait_until "$XSERVER_WAIT" x_answers ||
        { xserver_failed "mutter's Xwayland did not answer on $DISPLAY within $XSERVER_WAIT s" "$XSERVER_DIR/mutter.log"; return 1; }
    echo "Wayland session $WAYLAND_DISPLAY with Xwayland on $DISPLAY: ready after about $((SECONDS - started)) s"
}

# mutter_display FOLDER: prints the number of the X display that the mutter
# with that home folder named in its log; fails when it has named none yet.
mutter_display() {
    local number
    number=$(sed -n 's/.*Using public X11 display :\([0-9]*\).*/\1/p' "$1/mutter.log" | head -n 1)
    [ -n "$number" ] && echo "$number"
}

# mutter_authority FOLDER: prints the X authority file that mutter left in
# its runtime folder; fails when there is none yet.
mutter_authority() {
    local file
    for file in "$1"/runtime/.mutter-Xwaylandauth.*; do
        [ -f "$file" ] && echo "$file" && return 0
    done
    return 1
}

# mutter_output_window DISPLAY: prints the id of the window of a nested
# mutter on that X display; fails when there is none yet. Its window is
# named, yet xdotool does not find it by that name.
mutter_output_window() {
    local id
    id=$(DISPLAY=$1 xwininfo -root -tree 2>/dev/null | sed -n 's/^ *\(0x[0-9a-f]*\) "mutter": .*/\1/p' | head -n 1)
    [ -n "$id" ] && echo "$id"
}

# mutter_came_up FOLDER PID [OUTPUT_DISPLAY]: true once the mutter with that
# pid and that home folder has named its X display in its log, left the X
# authority file in its runtime folder and opened its Wayland socket; or
# once it has ended. Nested on OUTPUT_DISPLAY, also once its window shows
# there.
mutter_came_up() {
    local folder=$1 compositor=$2 on=${3:-}
    ! kill -0 "$compositor" 2>/dev/null && return 0
    [ -z "$on" ] || mutter_output_window "$on" >/dev/null || return 1
    mutter_display "$folder" >/dev/null && mutter_authority "$folder" >/dev/null && [ -S "$folder/runtime/wayland-0" ]
}

# start_nested_wayland_session WIDTH HEIGHT SCALE: GNOME's compositor as a
# Wayland session with its own Xwayland, as start_wayland_session, but
# showing its one monitor (WIDTH x HEIGHT pixels at SCALE) in a window of a
# private Xvfb: what the compositor puts on its monitor can be read there.
# Exports DISPLAY and XAUTHORITY for its Xwayland, XDG_RUNTIME_DIR and
# WAYLAND_DISPLAY; WAYLAND_OUTPUT_DISPLAY and WAYLAND_OUTPUT_WINDOW name the
# Xvfb and the window that shows the monitor.
start_nested_wayland_session() {
    local width=$1 height=$2 scale=$3 number output auth
    start_xserver $((width + 100)) $((height + 100)) openbox >/dev/null || return 1
    WAYLAND_OUTPUT_DISPLAY=$DISPLAY
    # mutter takes an X window whose id is that of its own window on the
    # Xvfb for that window, and does not manage it: on a fresh Xvfb its
    # window gets the id the timer's gets on a fresh Xwayland, where mutter
    # and its helpers are connected before it. A few clients that stay
    # connected move mutter's ids on, past those; each is connected once it
    # has printed the root window's properties. Neither Xvfb nor mutter has
    # a documented way to choose where a client's ids begin, so the clients
    # stay.
    local spy
    for spy in 1 2 3 4; do
        xprop -root -spy >"$XSERVER_DIR/spy-$spy" 2>&1 &
        XSERVER_PIDS+=($!)
        wait_until "$XSERVER_WAIT" test -s "$XSERVER_DIR/spy-$spy" || true
    done
    local folder=$XSERVER_DIR/wayland
    mkdir -p "$folder/config" "$folder/cache" "$folder/data"
    mkdir -m 700 "$folder/runtime"
    start_session_bus "$folder/runtime" || return 1
    env -u SESSION_MANAGER -u WAYLAND_DISPLAY -u XAUTHORITY DBUS_SESSION_BUS_ADDRESS="$XSERVER_BUS" \
        HOME="$folder" XDG_RUNTIME_DIR="$folder/runtime" XDG_CONFIG_HOME="$folder/config" \
        XDG_CACHE_HOME="$folder/cache" XDG_DATA_HOME="$folder/data" \
        MUTTER_DEBUG_DUMMY_MODE_SPECS="${width}x${height}" MUTTER_DEBUG_DUMMY_MONITOR_SCALES="$scale" \
        mutter --nested --wayland --sm-disable >"$folder/mutter.log" 2>&1 &
    local compositor=$!
    XSERVER_PIDS+=("$compositor")
    wait_until "$XSERVER_WAIT" mutter_came_up "$folder" "$compositor" "$WAYLAND_OUTPUT_DISPLAY" || true
    if ! kill -0 "$compositor" 2>/dev/null; then
        xserver_failed "mutter ended before its Wayland session came up" "$folder/mutter.log"
        return 1
    fi
    number=$(mutter_display "$folder") && auth=$(mutter_authority "$folder") &&
        output=$(mutter_output_window "$WAYLAND_OUTPUT_DISPLAY") ||
        { xserver_failed "mutter's nested Wayland session did not come up within $XSERVER_WAIT s" "$folder/mutter.log"; return 1; }
    WAYLAND_OUTPUT_WINDOW=$output
    export XDG_RUNTIME_DIR="$folder/runtime" WAYLAND_DISPLAY=wayland-0 DISPLAY=":$number" XAUTHORITY="$auth"
    wait_until "$XSERVER_WAIT" x_answers && return 0
    xserver_failed "mutter's Xwayland did not answer on $DISPLAY within $XSERVER_WAIT s" "$folder/mutter.log"
}

# find_window TITLE: prints the id of the first visible window with exactly
# that title; fails when there is none.
find_window() {
    local id
    id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null || true)
    id=${id%%$'\n'*}
    [ -n "$id" ] || return 1
    echo "$id"
}

# wait_window TITLE [SECONDS]: prints the id of the first visible window with
# exactly that title once there is one.
wait_window() {
    wait_until "${2:-20}" find_window "$1"
}

# window_field ID FIELD: a number from xwininfo ("Width", "Absolute upper-left X", ...).
window_field() {
    xwininfo -id "$1" | sed -n "s/^ *$2: *\(-\{0,1\}[0-9]*\).*/\1/p"
}

# ended_within PID SECONDS: true when the process ends within the time,
# with its status in EXIT_STATUS; a process still running is left running.
ended_within() {
    local pid=$1
    wait_until "$2" none_running "$pid" || return 1
    EXIT_STATUS=0
    wait "$pid" || EXIT_STATUS=$?
}

# wait_exit PID SECONDS: waits for the process and sets EXIT_STATUS; 124
# when it did not end in time (it is then stopped, after its threads' states
# are shown: where it waits).
wait_exit() {
    ended_within "$1" "$2" && return 0
    echo "-- $1 still runs after $2 s; its threads:"
    ps -L -o tid=,stat=,wchan:32=,comm= -p "$1" || true
    stop_processes "$1"
    EXIT_STATUS=124
}

# focus_state: prints the active window and the one with the input focus,
# "none" for either when there is none.
focus_state() {
    local active focus
    active=$(xdotool getactivewindow 2>/dev/null) || active=none
    focus=$(xdotool getwindowfocus 2>/dev/null) || focus=none
    echo "$active $focus"
}

# has_focus WINDOW_ID: true when the window is the active one and has the
# input focus.
has_focus() { [ "$(focus_state)" = "$1 $1" ]; }

# focus_window WINDOW_ID: makes the window the active one and waits until it
# has the input focus; fails, saying so, when it does not within 10 s. Keys
# typed before then go to whatever has the focus. It asks again every two
# seconds: a request that comes while the window manager is busy elsewhere
# can be dropped.
focus_window() {
    local id=$1
    has_focus "$id" && return 0
    for _ in 1 2 3 4 5; do
        xdotool windowactivate "$id" >/dev/null 2>&1 || true
        wait_until 2 has_focus "$id" && return 0
    done
    echo "FAIL: window $id did not get the input focus within 10 s (active, focus: $(focus_state))"
    return 1
}

# press WINDOW_ID KEYS...: types the keys into the window once it has the
# input focus; types nothing and fails when it does not get it.
press() {
    local id=$1
    shift
    focus_window "$id" || { echo "  ($* not typed)"; return 1; }
    xdotool key --clearmodifiers "$@"
}
