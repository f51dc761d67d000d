# SPDX-License-Identifier: GPL-3.0-or-later
# Shared by run.sh and test.sh: installs the Debian packages the build needs
# and configures and builds a build folder. Sourced, not run.

TAVO_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

TAVO_PACKAGES=(
    build-essential cmake ninja-build pkg-config
    libgtest-dev libgmock-dev libbenchmark-dev
    qt6-base-dev qt6-charts-dev qt6-svg-dev qt6-translations-l10n qt6-l10n-tools libcli11-dev nlohmann-json3-dev
    libxlsxwriter-dev libminizip-dev libexpat1-dev zlib1g-dev
    clang libclang-rt-14-dev
    libacl1-dev acl
    fonts-dejavu-core locales
    python3 desktop-file-utils appstream shared-mime-info bash-completion man-db
)
# libacl1-dev: a rewrite keeps the file's ACL; acl (setfacl) gives the test
# files one. python3 writes tavo-cli's manual page and completion from its help; the
# install test checks the desktop entry, the metainfo, the MIME type, the
# manual pages and the completion with their own tools.

# The workbooks of tavo-cli and the window: libxlsxwriter writes them, minizip and expat read them.

# The tests that run other programs on tavo-cli's files: a dump saved again
# by LibreOffice Calc and edited with openpyxl, git's diff and merge through
# the textconv and the merge driver.
TAVO_TEST_PACKAGES=(
    libreoffice-calc-nogui python3-openpyxl git
)

# The Linux packages (packaging/linux/build.sh): dpkg-buildflags and
# dpkg-shlibdeps (dpkg-dev), file for CPack's search of the libraries, lintian.
TAVO_LINUX_PACKAGE_PACKAGES=(
    dpkg-dev file lintian
)

# The Windows stage of test.sh (scripts/test-windows.sh): the cross compiler
# (posix threads), Wine to run the tests, GoogleTest's sources to build it for
# Windows. CLI11 and nlohmann-json come from the packages above.
TAVO_WINDOWS_PACKAGES=(
    g++-mingw-w64-x86-64-posix wine wine64 googletest
)

# The Windows zip and its smoke test (packaging/windows): apt-get source and the
# Qt build (dpkg-dev, perl), Qt's Russian translation, the zip, and a desktop
# under Xvfb to start the editor in.
TAVO_WINDOWS_ZIP_PACKAGES=(
    dpkg-dev perl zip unzip qt6-translations-l10n
    xvfb xdotool imagemagick openbox
)

# tavo_version: the program's version, as CMakeLists.txt gives it.
tavo_version() {
    sed -n 's/^project(TAVO VERSION \([0-9.]*\).*/\1/p' "$TAVO_ROOT/CMakeLists.txt"
}

# tavo_source_date_epoch: the time stamp of the packages, the last commit's
# (SOURCE_DATE_EPOCH when given), so that one commit gives the same bytes.
tavo_source_date_epoch() {
    [ -z "${SOURCE_DATE_EPOCH:-}" ] || { echo "$SOURCE_DATE_EPOCH"; return; }
    git -C "$TAVO_ROOT" log -1 --format=%ct 2>/dev/null || date +%s
}

# tavo_build_folder_for_epoch DIR: empties the build folder DIR when it was
# built for another SOURCE_DATE_EPOCH: Qt's rcc writes it into the resources
# it compiles, and an incremental build would keep the old one.
tavo_build_folder_for_epoch() {
    local dir=$1
    if [ "$(cat "$dir/tavo-source-date-epoch" 2>/dev/null)" != "$SOURCE_DATE_EPOCH" ]; then
        rm -rf "$dir"
        mkdir -p "$dir"
        echo "$SOURCE_DATE_EPOCH" >"$dir/tavo-source-date-epoch"
    fi
}

# tavo_checksums: dist/SHA256SUMS, the checksums of the packages and the zip of
# this version that are there.
tavo_checksums() {
    local version file files=()
    version=$(tavo_version)
    for file in "tavo_${version}_amd64.deb" "tavo-$version-linux-x86_64.tar.gz" "tavo-$version-windows-x64.zip"; do
        [ ! -f "$TAVO_ROOT/dist/$file" ] || files+=("$file")
    done
    [ "${#files[@]}" -gt 0 ] || return 0
    echo "== dist/SHA256SUMS"
    (cd "$TAVO_ROOT/dist" && sha256sum "${files[@]}" >SHA256SUMS && cat SHA256SUMS)
}

# tavo_missing_packages [PACKAGE...]: those not installed (default: TAVO_PACKAGES).
tavo_missing_packages() {
    local pkg missing=()
    [ $# -gt 0 ] || set -- "${TAVO_PACKAGES[@]}"
    for pkg in "$@"; do
        dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' || missing+=("$pkg")
    done
    echo "${missing[@]}"
}

# tavo_apt_waiting COMMAND...: runs an apt-get command line (COMMAND may begin
# with sudo or env), waiting for another apt-get or dpkg that holds apt's locks
# (a fresh machine's own updates) rather than failing. DPkg::Lock::Timeout
# makes apt wait for dpkg's locks; the lock of the package lists, which
# update takes, does not wait with it, so a run refused for a lock is tried
# again every 5 seconds, for up to 10 minutes. apt's messages are read in
# English (LC_ALL=C) to tell a lock from other failures.
tavo_apt_waiting() {
    local err attempt rc
    err=$(mktemp)
    for ((attempt = 1; ; attempt++)); do
        rc=0
        LC_ALL=C "$@" -o DPkg::Lock::Timeout=600 2>"$err" || rc=$?
        if [ "$rc" -ne 0 ] && [ "$attempt" -lt 120 ] && grep -q 'Could not get lock' "$err"; then
            [ "$attempt" -gt 1 ] || echo "Another program is using apt ($(grep -m1 'Could not get lock' "$err")); waiting for it..." >&2
            sleep 5
            continue
        fi
        cat "$err" >&2
        rm -f "$err"
        return "$rc"
    done
}

# tavo_apt_get ARGS...: apt-get as root (directly, or through sudo without a
# password), non-interactive, waiting for apt's locks (tavo_apt_waiting).
tavo_apt_get() {
    local as_root=()
    [ "$(id -u)" = 0 ] || as_root=(sudo -n)
    tavo_apt_waiting "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get "$@"
}

# tavo_install_packages [PACKAGE...]: installs those missing (default: TAVO_PACKAGES).
tavo_install_packages() {
    command -v dpkg-query >/dev/null || { echo "This script expects Debian 12 (dpkg-query not found)." >&2; return 1; }
    local missing
    missing=$(tavo_missing_packages "$@")
    [ -z "$missing" ] && return 0
    echo "Installing: $missing"
    if [ "$(id -u)" = 0 ] || { command -v sudo >/dev/null && sudo -n true 2>/dev/null; }; then
        tavo_apt_get update -qq && tavo_apt_get install -y -qq $missing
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
    cmake --build "$dir" --parallel "${TAVO_JOBS:-$(nproc)}"
}

# tavo_fetch_source APT PACKAGE VERSION DEST: apt-get source of a Debian source
# package (VERSION empty: the newest the sources have), through a private apt configuration in the folder APT with the
# deb-src twins of the machine's Debian sources, so that the machine's own apt
# setup stays as it is.
tavo_fetch_source() {
    local apt=$1 package=$2 version=$3 dest=$4
    mkdir -p "$apt/lists/partial" "$apt/parts" "$dest"
    apt-get indextargets --format '$(REPO_URI) $(RELEASE) $(COMPONENT)' 'Created-By: Packages' 'Origin: Debian' |
        sort -u | while read -r uri suite component; do
            echo "deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] $uri $suite $component"
        done >"$apt/sources.list"
    local options=(-o "Dir::Etc::SourceList=$apt/sources.list" -o "Dir::Etc::SourceParts=$apt/parts"
        -o "Dir::State::Lists=$apt/lists" -o Dir::Cache::pkgcache= -o Dir::Cache::srcpkgcache=
        -o APT::Sandbox::User=root)
    tavo_apt_waiting apt-get "${options[@]}" update -qq
    (cd "$dest" && tavo_apt_waiting apt-get "${options[@]}" source -qq "$package${version:+=$version}" >/dev/null)
}

# The libraries of tavo-cli's workbooks, from the Debian sources of the host's
# versions: zlib, minizip (its own source package in Debian), expat, libxlsxwriter.
TAVO_WORKBOOK_SOURCES=(zlib1g-dev libminizip-dev libexpat1-dev libxlsxwriter-dev)

# tavo_windows_workbook_libraries PREFIX WORK: those four for Windows, built
# once as static libraries into PREFIX (headers, lib/, their licences in
# PREFIX/licenses/) with the mingw toolchain; WORK holds the sources while they
# build. A stamp of the versions skips a rebuild.
tavo_windows_workbook_libraries() {
    local prefix=$1 work=$2 stamp="" entry
    for entry in "${TAVO_WORKBOOK_SOURCES[@]}"; do
        stamp+="$(dpkg-query -W -f='${source:Package}=${source:Version} ' "$entry")"
    done
    stamp+=$(sha256sum "$TAVO_ROOT/cmake/mingw-w64-x86_64.cmake" | cut -c1-16)
    if [ "$(cat "$prefix/tavo-workbook-stamp" 2>/dev/null)" = "$stamp" ]; then
        echo "Workbook libraries for Windows: $prefix (cached)"
        return 0
    fi
    echo "== zlib, minizip, expat and libxlsxwriter for Windows from Debian's sources (once)"
    rm -rf "$work"
    mkdir -p "$work" "$prefix/include/minizip" "$prefix/lib" "$prefix/licenses"
    local src
    for entry in $stamp; do
        [[ "$entry" == *=* ]] || continue
        # A security update's source may be missing from the deb-src twins: then the release's.
        tavo_fetch_source "$work/apt" "${entry%%=*}" "${entry#*=}" "$work/src" 2>/dev/null ||
            tavo_fetch_source "$work/apt" "${entry%%=*}" "" "$work/src"
    done
    local cc=x86_64-w64-mingw32-gcc-posix ar=x86_64-w64-mingw32-ar toolchain=$TAVO_ROOT/cmake/mingw-w64-x86_64.cmake
    command -v "$cc" >/dev/null || cc=x86_64-w64-mingw32-gcc

    src=$(find "$work/src" -mindepth 1 -maxdepth 1 -type d -name 'zlib-*')
    # Debian's zlib source has no Windows makefile: its C files, compiled as they are.
    local object objects=()
    for object in adler32 compress crc32 deflate gzclose gzlib gzread gzwrite infback inffast inflate inftrees \
        trees uncompr zutil; do
        "$cc" -O2 -c "$src/$object.c" -o "$work/z-$object.o"
        objects+=("$work/z-$object.o")
    done
    "$ar" rcs "$prefix/lib/libz.a" "${objects[@]}"
    cp "$src/zlib.h" "$src/zconf.h" "$prefix/include/"
    cp "$src/debian/copyright" "$prefix/licenses/zlib.txt"

    # minizip: ioapi, unzip for reading and zip for libxlsxwriter's writing; the
    # Win32 file functions for UTF-16 paths.
    src=$(find "$work/src" -mindepth 1 -maxdepth 1 -type d -name 'minizip-*')
    objects=()
    for object in ioapi unzip zip iowin32; do
        "$cc" -O2 -I"$prefix/include" -c "$src/$object.c" -o "$work/$object.o"
        objects+=("$work/$object.o")
    done
    "$ar" rcs "$prefix/lib/libminizip.a" "${objects[@]}"
    cp "$src"/{ioapi.h,unzip.h,zip.h,iowin32.h,crypt.h} "$prefix/include/minizip/"
    cp "$src/debian/copyright" "$prefix/licenses/minizip.txt"

    src=$(find "$work/src" -mindepth 1 -maxdepth 1 -type d -name 'expat-*')
    [ -f "$src/expat/CMakeLists.txt" ] && src=$src/expat
    cmake -S "$src" -B "$work/expat-build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
        -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" -DEXPAT_SHARED_LIBS=OFF \
        -DEXPAT_BUILD_TOOLS=OFF -DEXPAT_BUILD_EXAMPLES=OFF -DEXPAT_BUILD_TESTS=OFF -DEXPAT_BUILD_DOCS=OFF \
        -DEXPAT_BUILD_PKGCONFIG=OFF >/dev/null
    # Debian's patches test XML_DTD == 1, which the CMake build defines empty.
    sed -i 's/^#define XML_DTD$/#define XML_DTD 1/; s/^#define XML_NS$/#define XML_NS 1/' "$work/expat-build/expat_config.h"
    cmake --build "$work/expat-build" >/dev/null
    cmake --install "$work/expat-build" >/dev/null
    cp "$(dirname "$(find "$work/src" -path '*/debian/copyright' -path '*expat*' | head -1)")/copyright" \
        "$prefix/licenses/expat.txt"

    src=$(find "$work/src" -mindepth 1 -maxdepth 1 -type d -name 'libxlsxwriter-*')
    cmake -S "$src" -B "$work/xlsxwriter-build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
        -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_SHARED_LIBS=OFF \
        -DUSE_SYSTEM_MINIZIP=ON -DBUILD_TESTS=OFF -DBUILD_EXAMPLES=OFF \
        -DCMAKE_PREFIX_PATH="$prefix" -DZLIB_ROOT="$prefix" -DMINIZIP_INCLUDE_DIRS="$prefix/include/minizip" \
        -DMINIZIP_LIBRARIES="$prefix/lib/libminizip.a" >/dev/null
    cmake --build "$work/xlsxwriter-build" >/dev/null
    cmake --install "$work/xlsxwriter-build" >/dev/null
    cp "$src/debian/copyright" "$prefix/licenses/libxlsxwriter.txt"

    echo "$stamp" >"$prefix/tavo-workbook-stamp"
    rm -rf "$work"
}

# tavo_windows_libraries PREFIX: CLI11 and nlohmann-json for the Windows build,
# their headers and CMake files copied from Debian's packages into PREFIX. Found
# where Debian installs them, they would bring -isystem /usr/include, the Linux
# headers, into the cross build.
tavo_windows_libraries() {
    local prefix=$1
    mkdir -p "$prefix/include" "$prefix/share/cmake"
    # Their times kept, so that a rerun rebuilds nothing.
    cp -a /usr/include/CLI /usr/include/nlohmann "$prefix/include/"
    cp -a /usr/share/cmake/CLI11 /usr/share/cmake/nlohmann_json "$prefix/share/cmake/"
}
