# Shared by the run and test commands: install what Debian 12 lacks, then
# configure and build a tree. Sourced, not run.

QUORVEL_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# Packages needed to build and run, and those the tests add.
QUORVEL_BUILD_PACKAGES=(g++ cmake ninja-build pkg-config qt6-base-dev libgl-dev libsdl2-dev libxcb1-dev
                        libxkbcommon-dev libxkbcommon-x11-dev libfontconfig-dev fonts-ipafont-gothic)
QUORVEL_TEST_PACKAGES=(xvfb xauth openbox xdotool x11-utils x11-xserver-utils x11-xkb-utils desktop-file-utils appstream
                       dbus dbus-x11 at-spi2-core python3 python3-pyatspi
                       dpkg-dev file clang-format lintian libxcb-damage0-dev
                       pulseaudio pulseaudio-utils pipewire pipewire-pulse wireplumber
                       mutter kwin-x11 kwin-style-breeze xwayland qt6-wayland)

as_root() {
    if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

# can_become_root: true when this user is root or may use sudo; sudo asks
# for the password here if it needs one and a terminal is there to ask on.
can_become_root() {
    [ "$(id -u)" -eq 0 ] && return 0
    command -v sudo >/dev/null 2>&1 || return 1
    sudo -n true 2>/dev/null && return 0
    [ -t 0 ] && sudo -v
}

# Installs whichever of the named Debian packages are missing; with nothing
# missing it calls no apt at all. Without root or sudo it names the packages
# and the command that installs them, and exits with status 1.
ensure_packages() {
    local missing=()
    local pkg
    for pkg in "$@"; do
        dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" || missing+=("$pkg")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    if ! can_become_root; then
        {
            echo "Quorvel needs these Debian packages, which are not installed:"
            echo "  ${missing[*]}"
            echo "Installing them needs root, and sudo is not available to $(id -un)."
            echo "Ask an administrator to run, as root:"
            echo "  apt-get install --no-install-recommends ${missing[*]}"
            echo "then run this command again."
        } >&2
        exit 1
    fi
    echo "Installing: ${missing[*]}"
    as_root apt-get update -qq
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# configure_and_build BUILD_DIR [cmake options...] [-- targets...]
# A tree that is configured already is only built: ninja configures it again
# by itself when a CMake file has changed.
configure_and_build() {
    local dir=$1
    shift
    local options=() targets=()
    while [ $# -gt 0 ] && [ "$1" != "--" ]; do
        options+=("$1")
        shift
    done
    [ $# -gt 0 ] && shift
    targets=("$@")
    configure_tree "$dir" "${options[@]}"
    local target_args=()
    [ ${#targets[@]} -gt 0 ] && target_args=(--target "${targets[@]}")
    cmake --build "$dir" --parallel "$(nproc)" "${target_args[@]}"
}

# configure_tree BUILD_DIR [cmake options...]: configures the tree unless its
# cache already holds every option given.
configure_tree() {
    local dir=$1
    shift
    local generator=()
    command -v ninja >/dev/null && generator=(-G Ninja)
    if [ ! -f "$dir/CMakeCache.txt" ]; then
        cmake -S "$QUORVEL_ROOT" -B "$dir" "${generator[@]}" "$@"
    elif ! cache_has_options "$dir" "$@"; then
        cmake -S "$QUORVEL_ROOT" -B "$dir" "$@" >/dev/null
    fi
}

# cache_has_options BUILD_DIR [-DNAME=VALUE...]: true when the tree's cache
# already holds every one of those settings.
cache_has_options() {
    local cache=$1/CMakeCache.txt
    shift
    local option
    for option in "$@"; do
        [[ $option == -D*=* ]] || return 1
        option=${option#-D}
        awk -v name="${option%%=*}" -v value="${option#*=}" '
            { split($0, kv, "="); key = kv[1]; sub(/:.*/, "", key) }
            key == name && substr($0, length(kv[1]) + 2) == value { found = 1 }
            END { exit !found }' "$cache" || return 1
    done
}
