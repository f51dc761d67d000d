#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, builds and runs every test. Exits non-zero on any failure.
set -euo pipefail
source "$(dirname "$0")/scripts/common.sh"
cd "$TAVO_ROOT"

tavo_install_packages "${TAVO_PACKAGES[@]}" "${TAVO_TEST_PACKAGES[@]}" "${TAVO_WINDOWS_PACKAGES[@]}"
tavo_decimal_comma_locale

export QT_QPA_PLATFORM=offscreen

echo "== Licence lines of the source files"
scripts/check-licence-lines.sh

echo "== The folders of core/, ui/ and cli/ include no folder above them and declare their names in their own namespaces; every text a user reads is marked"
python3 scripts/check-include-groups.py
python3 scripts/check-marked-texts.py core cli workbook ui app

echo "== Build and unit tests"
tavo_build build -DTAVO_WERROR=ON -DTAVO_BUILD_BENCH=ON
ctest --test-dir build --no-tests=error --output-on-failure --parallel "$(nproc)"

echo "== Core and command-line tests under AddressSanitizer and UndefinedBehaviorSanitizer"
tavo_build build-asan -DTAVO_WERROR=ON -DTAVO_SANITIZE=ON -DTAVO_BUILD_UI=OFF -DCMAKE_BUILD_TYPE=Debug
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    ctest --test-dir build-asan --no-tests=error --output-on-failure --parallel "$(nproc)"

echo "== Fuzz corpus and regressions replayed through the libFuzzer targets (clang)"
fuzz/replay.sh "$TAVO_ROOT/build-fuzz"

echo "== Benchmarks build and run: one quick smoke run on the smallest database (figures: bench/compare.sh)"
build/bench/tavo_bench --benchmark_filter='(/100|Record|Floor71Singles)$' --benchmark_min_time=0.01

echo "== Windows: core, command-line and reliability tests built with mingw-w64 and run under Wine"
scripts/test-windows.sh

echo "All tests passed."
