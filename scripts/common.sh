# Shared by run.sh and test.sh: installs the Debian packages the build needs
# and configures and builds a build folder. Sourced, not run.

TAVO_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

TAVO_PACKAGES=(
    build-essential cmake ninja-build pkg-config
    libgtest-dev libgmock-dev libbenchmark-dev
    qt6-base-dev qt6-translations-l10n libcli11-dev nlohmann-json3-dev
    clang libclang-rt-14-dev
    fonts-dejavu-core locales
)

tavo_missing_packages() {
    local pkg missing=()
    for pkg in "${TAVO_PACKAGES[@]}"; do
        dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' || missing+=("$pkg")
    done
    echo "${missing[@]}"
}

tavo_install_packages() {
    command -v dpkg-query >/dev/null || { echo "This script expects Debian 12 (dpkg-query not found)." >&2; return 1; }
    local missing
    missing=$(tavo_missing_packages)
    [ -z "$missing" ] && return 0
    echo "Installing: $missing"
    if [ "$(id -u)" = 0 ]; then
        apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq $missing
    elif command -v sudo >/dev/null && sudo -n true 2>/dev/null; then
        sudo apt-get update -qq && sudo DEBIAN_FRONTEND=noninteractive apt-get install -y -qq $missing
    else
        echo "Please install the missing packages first:" >&2
        echo "  sudo apt-get install $missing" >&2
        return 1
    fi
}

# The number-text tests also run under a decimal-comma locale when one exists;
# generate ru_RU.UTF-8 where we may (it is skipped otherwise).
tavo_decimal_comma_locale() {
    locale -a 2>/dev/null | grep -qi '^ru_RU\.utf-\?8$' && return 0
    command -v localedef >/dev/null || return 0
    if [ "$(id -u)" = 0 ]; then
        localedef -i ru_RU -f UTF-8 ru_RU.UTF-8 2>/dev/null || true
    fi
}

# tavo_build DIR [cmake options...]: configures DIR once, then builds incrementally.
tavo_build() {
    local dir=$1
    shift
    if [ ! -f "$dir/CMakeCache.txt" ]; then
        cmake -S "$TAVO_ROOT" -B "$dir" -G Ninja "$@" || return 1
    else
        cmake "$dir" "$@" >/dev/null || return 1
    fi
    cmake --build "$dir" --parallel "$(nproc)"
}
