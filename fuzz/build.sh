#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Configures (once) and builds the fuzz targets with clang in build-fuzz, or in
# the folder given as the first argument.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir=${1:-$root/build-fuzz}
if [ ! -f "$dir/CMakeCache.txt" ]; then
    cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DTAVO_BUILD_FUZZ=ON -DTAVO_BUILD_UI=OFF -DTAVO_BUILD_TESTS=OFF -DTAVO_WERROR=ON >/dev/null
fi
cmake --build "$dir" --target tavo_fuzzers --parallel "$(nproc)"
