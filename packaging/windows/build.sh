#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Windows zip dist/tavo-3.0-windows-x64.zip on Debian 12:
#  1. Qt 6 (Core, Gui, Widgets) for x86_64-w64-mingw32 from Debian's own qt6-base
#     source, of the version of the host's moc, rcc and uic, as shared libraries
#     (Qt is LGPL: a user can replace its DLLs), and Qt Charts and Qt Svg from
#     Debian's qt6-charts and qt6-svg sources of the host's versions against it;
#     kept in a cache folder (${XDG_CACHE_HOME:-~/.cache}/tavo), so only the
#     first run takes minutes. Where those two cannot be built, tavo.exe draws
#     the engine and gearbox charts itself, with the same content.
#     Each build also writes the notices of the third-party code it compiled in
#     (packaging/windows/qt_notices.py);
#  2. tavo.exe and tavo-cli.exe against it (build-win-app);
#  3. the zip: the two programs, the Qt DLLs and the plugin they load, the
#     window's translations and Qt's Russian one, a README.txt and the
#     licences; and dist/SHA256SUMS.
#     Its bytes are the same for two runs on one commit: every time stamp in it
#     is the commit's.
# packaging/windows/smoke.sh then starts the unpacked editor under Wine.
set -euo pipefail
source "$(dirname "$0")/../../scripts/common.sh"
cd "$TAVO_ROOT"

tavo_install_packages "${TAVO_PACKAGES[@]}" "${TAVO_WINDOWS_PACKAGES[@]}" "${TAVO_WINDOWS_ZIP_PACKAGES[@]}"

jobs=${TAVO_JOBS:-$(nproc)}
cache=${XDG_CACHE_HOME:-$HOME/.cache}/tavo
host_qt=$(dpkg-query -W -f='${source:Version}' qt6-base-dev-tools)  # e.g. 6.4.2+dfsg-10
qt_version=${host_qt%%+*}
qt_version=${qt_version%%-*}
qt_prefix=$cache/qt-$qt_version-mingw
host_charts=$(dpkg-query -W -f='${source:Version}' qt6-charts-dev)  # e.g. 6.4.2-3
host_svg=$(dpkg-query -W -f='${source:Version}' qt6-svg-dev)
mingw_prefix=$TAVO_ROOT/build-win-app/deps
# strip and the linker write this time into every PE header they write.
SOURCE_DATE_EPOCH=$(tavo_source_date_epoch)
export SOURCE_DATE_EPOCH

# The least Qt that gives the windows platform plugin (and the windowsvista
# style, which the zip leaves out). Debian's source has no src/3rdparty/wintab
# (so no tablet support); OpenGL needs INPUT_opengl=no besides the feature, or
# dynamic OpenGL stays on; the platform plugin only builds the DirectWrite font
# database that directwrite3 asks for when direct2d is on too, so directwrite3
# is off.
qt_options=(
    -DCMAKE_BUILD_TYPE=Release
    -DBUILD_SHARED_LIBS=ON
    -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF
    -DFEATURE_pkg_config=OFF
    -DFEATURE_network=OFF -DFEATURE_sql=OFF -DFEATURE_xml=OFF -DFEATURE_dbus=OFF
    -DFEATURE_testlib=OFF -DFEATURE_printsupport=OFF -DFEATURE_concurrent=OFF
    -DFEATURE_opengl=OFF -DINPUT_opengl=no -DFEATURE_vulkan=OFF
    -DFEATURE_tabletevent=OFF -DFEATURE_directwrite3=OFF -DFEATURE_direct2d=OFF
    -DFEATURE_freetype=OFF -DFEATURE_fontconfig=OFF
    -DFEATURE_jpeg=OFF -DFEATURE_gif=OFF -DFEATURE_ico=OFF
    -DFEATURE_zstd=OFF -DFEATURE_icu=OFF -DFEATURE_glib=OFF
    -DFEATURE_system_zlib=OFF -DFEATURE_system_pcre2=OFF -DFEATURE_system_png=OFF
    -DFEATURE_system_harfbuzz=OFF -DFEATURE_system_doubleconversion=OFF
    -DFEATURE_system_textmarkdownreader=OFF -DFEATURE_androiddeployqt=OFF
)
qt_stamp="$host_qt ${qt_options[*]} $(sha256sum cmake/mingw-w64-x86_64.cmake packaging/windows/qt_notices.py | cut -c1-16 | tr '\n' ' ')"

# fetch_source PACKAGE VERSION DEST: apt-get source of a Debian source package
# of that version, through the cache's private apt configuration.
fetch_source() {
    tavo_fetch_source "$cache/apt" "$@"
}

# configure_qt_module SOURCE BUILD [OPTIONS...]: CMake for a Qt module's source,
# cross-compiled with TAVO's toolchain, installed into the cached Qt.
configure_qt_module() {
    local source=$1 build=$2
    shift 2
    cmake -S "$source" -B "$build" -G Ninja \
        -DCMAKE_TOOLCHAIN_FILE="$TAVO_ROOT/cmake/mingw-w64-x86_64.cmake" \
        -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
        -DCMAKE_INSTALL_PREFIX="$qt_prefix" "$@" >"$build.configure.log"
}

build_qt() {
    if [ -f "$qt_prefix/tavo-stamp" ] && [ "$(cat "$qt_prefix/tavo-stamp")" = "$qt_stamp" ]; then
        echo "Qt $qt_version for Windows: $qt_prefix (cached)"
        return 0
    fi
    echo "== Qt $qt_version for Windows from Debian's source (once; minutes)"
    local work=$cache/qt-work
    rm -rf "$work" "$qt_prefix"
    fetch_source qt6-base "$host_qt" "$work/src"
    local source
    source=$(find "$work/src" -mindepth 1 -maxdepth 1 -type d -name 'qt6-base-*')
    configure_qt_module "$source" "$work/build" "${qt_options[@]}"
    cmake --build "$work/build" --parallel "$jobs"
    cmake --install "$work/build" >/dev/null
    python3 packaging/windows/qt_notices.py "$source" "$work/build" >"$qt_prefix/tavo-notices-base.txt"
    echo "$qt_stamp" >"$qt_prefix/tavo-stamp"
    rm -rf "$work"
}

# build_module NAME PACKAGE VERSION: a Qt module from Debian's PACKAGE source
# into the same prefix (a new Qt build removes it with the prefix); Qt was built
# without OpenGL, so is the module. Returns 1, after saying why, when its source
# cannot be fetched.
build_module() {
    local name=$1 package=$2 version=$3
    local stamp="$version $qt_stamp"
    if [ -f "$qt_prefix/tavo-$name-stamp" ] && [ "$(cat "$qt_prefix/tavo-$name-stamp")" = "$stamp" ]; then
        echo "$package for Windows: $qt_prefix (cached)"
        return 0
    fi
    echo "== $package $version for Windows from Debian's source (once; minutes)"
    local work=$cache/qt$name-work
    rm -rf "$work"
    if ! fetch_source "$package" "$version" "$work/src"; then
        echo "$package for Windows: Debian's $package $version source could not be fetched (above)" >&2
        rm -rf "$work"
        return 1
    fi
    local source
    source=$(find "$work/src" -mindepth 1 -maxdepth 1 -type d -name "$package-*")
    # Called where a failure is not fatal by itself: a source that does not build is.
    configure_qt_module "$source" "$work/build" -DCMAKE_BUILD_TYPE=Release -DCMAKE_PREFIX_PATH="$qt_prefix" \
        -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF || exit 1
    cmake --build "$work/build" --parallel "$jobs" || exit 1
    cmake --install "$work/build" >/dev/null || exit 1
    python3 packaging/windows/qt_notices.py "$source" "$work/build" >"$qt_prefix/tavo-notices-$name.txt" || exit 1
    echo "$stamp" >"$qt_prefix/tavo-$name-stamp"
    rm -rf "$work"
}

build_qt
# The engine and gearbox charts: Qt Charts draws them where it and Qt Svg,
# which saves them as SVG, could be built; else tavo.exe paints them itself.
chart=qtcharts
{ build_module charts qt6-charts "$host_charts" && build_module svg qt6-svg "$host_svg"; } || chart=painted
[ "$chart" = qtcharts ] ||
    echo "Qt Charts for Windows: not built; tavo.exe draws the engine and gearbox charts itself, with the same content" >&2

echo "== tavo.exe and tavo-cli.exe against it (build-win-app)"
tavo_build_folder_for_epoch build-win-app
tavo_windows_libraries "$mingw_prefix"
# In the cache, not in build-win-app, which a new commit's time stamp empties.
workbook_prefix=$cache/workbook-mingw
tavo_windows_workbook_libraries "$workbook_prefix" "$cache/workbook-work"
tavo_build build-win-app -DCMAKE_TOOLCHAIN_FILE="$TAVO_ROOT/cmake/mingw-w64-x86_64.cmake" \
    -DCMAKE_PREFIX_PATH="$qt_prefix;$mingw_prefix;$workbook_prefix" \
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
    -DCMAKE_BUILD_TYPE=Release -DTAVO_BUILD_TESTS=OFF -DTAVO_WERROR=ON \
    -DTAVO_PAINTED_CHART="$([ "$chart" = painted ] && echo ON || echo OFF)"

version=$(tavo_version)
zip=dist/tavo-$version-windows-x64.zip
echo "== $zip"
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
folder=$stage/tavo-$version
mkdir -p "$folder/platforms" "$folder/translations" "$folder/licenses"
# Stripped: the debug sections would triple the download.
strip=x86_64-w64-mingw32-strip
$strip -o "$folder/tavo.exe" build-win-app/app/tavo.exe
$strip -o "$folder/tavo-cli.exe" build-win-app/cli/tavo-cli.exe
libraries=(Qt6Core Qt6Gui Qt6Widgets)
[ "$chart" = painted ] || libraries+=(Qt6Charts Qt6Svg)
for library in "${libraries[@]}"; do
    $strip --strip-unneeded -o "$folder/$library.dll" "$qt_prefix/bin/$library.dll"
done
# The editor draws with Fusion on every system, so Qt's windowsvista style
# plugin, which it would never load, is left out.
$strip --strip-unneeded -o "$folder/platforms/qwindows.dll" "$qt_prefix/plugins/platforms/qwindows.dll"
# The editor loads its texts in English (or the plural forms of its Russian) and
# Qt's Russian translation from translations/ beside it; a .qm file is the same
# on every platform, so Debian's qtbase_ru.qm serves.
cp /usr/share/qt6/translations/qtbase_ru.qm build-win-app/translations/tavo_window_*.qm "$folder/translations/"

# windows_text SOURCE DEST: Windows line ends and a byte order mark, so that
# every Notepad shows the text, Russian or not.
windows_text() {
    { printf '\xef\xbb\xbf'; sed 's/$/\r/' "$1"; } >"$2"
}
# The README's lines about Qt Charts, marked [charts], only with Qt Charts.
if [ "$chart" = qtcharts ]; then
    sed 's/^\[charts\]//' packaging/windows/README.txt >"$stage/README.txt"
else
    sed '/^\[charts\]/d' packaging/windows/README.txt >"$stage/README.txt"
fi
windows_text "$stage/README.txt" "$folder/README.txt"
# The licences: TAVO's, Qt's (LGPL 3; Qt Charts GPL 3), the notices of the code
# built into the Qt DLLs that the zip holds, of the MinGW-w64 runtime linked into
# every program, and of CLI11 and nlohmann/json, compiled into tavo-cli.exe.
windows_text LICENSE "$folder/LICENSE.txt"
windows_text /usr/share/common-licenses/LGPL-3 "$folder/licenses/Qt-LGPL-3.txt"
[ "$chart" = painted ] || windows_text /usr/share/common-licenses/GPL-3 "$folder/licenses/Qt-Charts-GPL-3.txt"
notices=(base)
[ "$chart" = painted ] || notices+=(charts svg)
for name in "${notices[@]}"; do cat "$qt_prefix/tavo-notices-$name.txt"; done >"$stage/qt-notices.txt"
windows_text "$stage/qt-notices.txt" "$folder/licenses/Qt-third-party.txt"
windows_text /usr/share/doc/mingw-w64-x86-64-dev/copyright "$folder/licenses/MinGW-w64-runtime.txt"
windows_text /usr/share/doc/gcc-mingw-w64-base/copyright "$folder/licenses/GCC-runtime.txt"
windows_text /usr/share/doc/libcli11-dev/copyright "$folder/licenses/CLI11.txt"
windows_text /usr/share/doc/nlohmann-json3-dev/copyright "$folder/licenses/nlohmann-json.txt"
# The libraries of the workbooks, linked statically into tavo-cli.exe and tavo.exe.
for library in libxlsxwriter minizip expat zlib; do
    windows_text "$workbook_prefix/licenses/$library.txt" "$folder/licenses/$library.txt"
done

# Every DLL that a program or a plugin imports is either in the zip or part of Windows.
shipped=$(cd "$folder" && ls -- *.dll)
for binary in "$folder"/*.exe "$folder"/*.dll "$folder"/*/*.dll; do
    for dll in $(x86_64-w64-mingw32-objdump -p "$binary" | sed -n 's/^\s*DLL Name: //p'); do
        if grep -qx -- "$dll" <<<"$shipped"; then
            continue
        fi
        case "$dll" in
        Qt6* | lib*.dll)
            echo "$(basename "$binary") needs $dll, which neither the zip nor Windows has" >&2
            exit 1
            ;;
        esac
    done
done

# One order and one time for every entry, and no extra fields: the same bytes
# for the same files.
mkdir -p dist
rm -f "$zip"
find "$stage/tavo-$version" -exec touch -h -d "@$SOURCE_DATE_EPOCH" {} +
(cd "$stage" && find "tavo-$version" | LC_ALL=C sort | zip -q -X "$TAVO_ROOT/$zip" -@)
ls -l "$zip"
unzip -l "$zip"
tavo_checksums
