# Shared by the run and test commands: install what Debian 12 lacks, then
# configure and build a tree. Sourced, not run.

QUORVEL_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# Packages needed to build and run, and those the tests add.
QUORVEL_BUILD_PACKAGES=(g++ cmake ninja-build pkg-config qt6-base-dev libgl-dev libsdl2-dev
                        libxkbcommon-dev libfontconfig-dev fonts-ipafont-gothic)
QUORVEL_TEST_PACKAGES=(xvfb xauth openbox xdotool x11-utils x11-xserver-utils x11-xkb-utils desktop-file-utils appstream
                       dbus dbus-x11 at-spi2-core python3 python3-pyatspi
                       dpkg-dev file clang-format lintian libxcb1-dev libxcb-damage0-dev
                       pulseaudio pulseaudio-utils pipewire pipewire-pulse wireplumber
                       mutter kwin-x11 kwin-style-breeze xwayland qt6-wayland)

as_root() {
    if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

# Installs whichever of the named Debian packages are missing.
ensure_packages() {
    local missing=()
    local pkg
    for pkg in "$@"; do
        dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" || missing+=("$pkg")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    as_root apt-get update -qq
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# configure_and_build BUILD_DIR [cmake options...]
configure_and_build() {
    local dir=$1
    shift
    local generator=()
    command -v ninja >/dev/null && generator=(-G Ninja)
    if [ ! -f "$dir/CMakeCache.txt" ]; then
        cmake -S "$QUORVEL_ROOT" -B "$dir" "${generator[@]}" "$@"
    else
        cmake -S "$QUORVEL_ROOT" -B "$dir" "$@" >/dev/null
    fi
    cmake --build "$dir" --parallel "$(nproc)"
}
