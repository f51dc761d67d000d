#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The Windows stage of test.sh, also run alone: builds the core, tavo-cli and
# their tests for Windows with mingw-w64 (build-win), runs the tests under Wine,
# and checks that tavo-cli.exe prints and writes what the Linux tavo-cli does,
# also to a console window.
# Exits non-zero on any failure.
set -euo pipefail
source "$(dirname "$0")/common.sh"
cd "$TAVO_ROOT"

tavo_install_packages "${TAVO_PACKAGES[@]}" "${TAVO_WINDOWS_PACKAGES[@]}"

dir=build-win
deps=$TAVO_ROOT/$dir/deps
toolchain=$TAVO_ROOT/cmake/mingw-w64-x86_64.cmake

# GoogleTest from Debian's sources, built once into the build folder.
if [ ! -f "$deps/lib/libgtest.a" ]; then
    echo "== GoogleTest for Windows from /usr/src/googletest"
    cmake -S /usr/src/googletest -B "$dir/googletest" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
        -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$deps" >/dev/null
    cmake --build "$dir/googletest" --parallel "$(nproc)"
    cmake --install "$dir/googletest" >/dev/null
fi
tavo_windows_libraries "$deps"
tavo_windows_workbook_libraries "$deps" "$TAVO_ROOT/$dir/workbook-sources"

echo "== Windows build (mingw-w64)"
tavo_build "$dir" -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_PREFIX_PATH="$deps" \
    -DCMAKE_BUILD_TYPE=Release -DTAVO_BUILD_UI=OFF -DTAVO_WERROR=ON

# One Wine prefix for the stage, in the build folder, and one wineserver that
# stays up from before the tests are listed until the end, failed or not.
export WINEPREFIX=$TAVO_ROOT/$dir/wine WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
mkdir -p "$WINEPREFIX"
wineserver -p
# -w: the next run must not meet a server that is still going down.
trap 'wineserver -k 2>/dev/null; wineserver -w 2>/dev/null || true' EXIT
# wineboot creates the prefix the first time and starts Wine's services every
# time, away from the tests' output streams.
wine wineboot >/dev/null 2>&1 || echo "wineboot ended with status $? (the tests start Wine's services then)" >&2

# Wine starts processes less reliably under heavy load: half the cores, 2 to 8.
jobs=$(( $(nproc) / 2 ))
[ "$jobs" -ge 2 ] || jobs=2
[ "$jobs" -le 8 ] || jobs=8
echo "== Core and command-line tests under Wine ($jobs at a time)"
ctest --test-dir "$dir" --no-tests=error --output-on-failure --parallel "$jobs"

echo "== tavo-cli.exe under Wine against the Linux tavo-cli"
[ -f build/CMakeCache.txt ] || cmake -S "$TAVO_ROOT" -B build -G Ninja >/dev/null
cmake --build build --target tavo-cli >/dev/null
tests/cli/compare_windows_cli.sh build/cli/tavo-cli "$dir/cli/tavo-cli.exe"

echo "== tavo-cli.exe in a console under Wine"
tests/cli/windows_console_test.sh build/cli/tavo-cli "$dir/cli/tavo-cli.exe"
