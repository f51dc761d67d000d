#!/usr/bin/env bash
# Builds the Windows zip dist/tavo-3.0-windows-x64.zip on Debian 12:
#  1. Qt 6 (Core, Gui, Widgets) for x86_64-w64-mingw32 from Debian's own qt6-base
#     source, of the version of the host's moc, rcc and uic, as shared libraries
#     (Qt is LGPL: a user can replace its DLLs); kept in a cache folder
#     (${XDG_CACHE_HOME:-~/.cache}/tavo), so only the first run takes minutes;
#  2. tavo.exe and tavo-cli.exe against it (build-win-app);
#  3. the zip: the two programs, the Qt DLLs and plugins they load, Qt's Russian
#     translation and a README.txt.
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
mingw_prefix=$TAVO_ROOT/build-win-app/deps

# The least Qt that gives the windows platform plugin and the windowsvista
# style. Debian's source has no src/3rdparty/wintab (so no tablet support);
# OpenGL needs INPUT_opengl=no besides the feature, or dynamic OpenGL stays on;
# the platform plugin only builds the DirectWrite font database that
# directwrite3 asks for when direct2d is on too, so directwrite3 is off.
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
qt_stamp="$host_qt ${qt_options[*]} $(sha256sum cmake/mingw-w64-x86_64.cmake | cut -c1-16)"

# apt-get source of qt6-base at the host's version, through a private apt
# configuration with the deb-src twins of the machine's Debian sources, so that
# the machine's own apt setup stays as it is.
fetch_qt_source() {
    local apt=$cache/apt dest=$1
    mkdir -p "$apt/lists/partial" "$apt/parts" "$dest"
    apt-get indextargets --format '$(REPO_URI) $(RELEASE) $(COMPONENT)' 'Created-By: Packages' 'Origin: Debian' |
        sort -u | while read -r uri suite component; do
            echo "deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] $uri $suite $component"
        done >"$apt/sources.list"
    local options=(-o "Dir::Etc::SourceList=$apt/sources.list" -o "Dir::Etc::SourceParts=$apt/parts"
        -o "Dir::State::Lists=$apt/lists" -o Dir::Cache::pkgcache= -o Dir::Cache::srcpkgcache=
        -o APT::Sandbox::User=root)
    apt-get "${options[@]}" update -qq
    (cd "$dest" && apt-get "${options[@]}" source -qq "qt6-base=$host_qt" >/dev/null)
}

build_qt() {
    if [ -f "$qt_prefix/tavo-stamp" ] && [ "$(cat "$qt_prefix/tavo-stamp")" = "$qt_stamp" ]; then
        echo "Qt $qt_version for Windows: $qt_prefix (cached)"
        return 0
    fi
    echo "== Qt $qt_version for Windows from Debian's source (once; minutes)"
    local work=$cache/qt-work
    rm -rf "$work" "$qt_prefix"
    fetch_qt_source "$work/src"
    local source
    source=$(find "$work/src" -mindepth 1 -maxdepth 1 -type d -name 'qt6-base-*')
    cmake -S "$source" -B "$work/build" -G Ninja \
        -DCMAKE_TOOLCHAIN_FILE="$TAVO_ROOT/cmake/mingw-w64-x86_64.cmake" \
        -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
        -DCMAKE_INSTALL_PREFIX="$qt_prefix" "${qt_options[@]}" >"$work/configure.log"
    cmake --build "$work/build" --parallel "$jobs"
    cmake --install "$work/build" >/dev/null
    echo "$qt_stamp" >"$qt_prefix/tavo-stamp"
    rm -rf "$work"
}

build_qt

echo "== tavo.exe and tavo-cli.exe against it (build-win-app)"
tavo_windows_libraries "$mingw_prefix"
tavo_build build-win-app -DCMAKE_TOOLCHAIN_FILE="$TAVO_ROOT/cmake/mingw-w64-x86_64.cmake" \
    -DCMAKE_PREFIX_PATH="$qt_prefix;$mingw_prefix" \
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
    -DCMAKE_BUILD_TYPE=Release -DTAVO_BUILD_TESTS=OFF -DTAVO_WERROR=ON

version=$(sed -n 's/^project(TAVO VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
zip=dist/tavo-$version-windows-x64.zip
echo "== $zip"
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
folder=$stage/tavo-$version
mkdir -p "$folder/platforms" "$folder/styles" "$folder/translations"
# Stripped: the debug sections would triple the download.
strip=x86_64-w64-mingw32-strip
$strip -o "$folder/tavo.exe" build-win-app/app/tavo.exe
$strip -o "$folder/tavo-cli.exe" build-win-app/cli/tavo-cli.exe
for library in Qt6Core Qt6Gui Qt6Widgets; do
    $strip --strip-unneeded -o "$folder/$library.dll" "$qt_prefix/bin/$library.dll"
done
$strip --strip-unneeded -o "$folder/platforms/qwindows.dll" "$qt_prefix/plugins/platforms/qwindows.dll"
$strip --strip-unneeded -o "$folder/styles/qwindowsvistastyle.dll" "$qt_prefix/plugins/styles/qwindowsvistastyle.dll"
# The editor loads Qt's Russian translation from translations/ beside it.
cp /usr/share/qt6/translations/qtbase_ru.qm "$folder/translations/"
# Windows line ends and a byte order mark, so that every Notepad shows the Russian text.
{ printf '\xef\xbb\xbf'; sed 's/$/\r/' packaging/windows/README.txt; } >"$folder/README.txt"

# Every DLL that a program or a plugin imports is either in the zip or part of Windows.
for binary in "$folder"/*.exe "$folder"/*.dll "$folder"/*/*.dll; do
    for dll in $(x86_64-w64-mingw32-objdump -p "$binary" | sed -n 's/^\s*DLL Name: //p'); do
        case "$dll" in
        Qt6Core.dll | Qt6Gui.dll | Qt6Widgets.dll) ;;
        lib*.dll)
            echo "$(basename "$binary") needs $dll, which Windows does not have" >&2
            exit 1
            ;;
        esac
    done
done

mkdir -p dist
rm -f "$zip"
find "$stage" -exec touch -d "@$(git log -1 --format=%ct 2>/dev/null || date +%s)" {} +
(cd "$stage" && zip -q -X -r "$TAVO_ROOT/$zip" "tavo-$version")
ls -l "$zip"
unzip -l "$zip"
