#!/usr/bin/env bash
# Builds the fuzz targets and runs every file of fuzz/corpus/<target> and
# fuzz/regressions/<target> through its target once: no fuzzing, so it takes
# seconds. Exits non-zero when any input crashes, leaks or breaks a check.
#   fuzz/replay.sh [BUILD_DIR]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
dir=${1:-$here/../build-fuzz}
source "$here/targets.sh"
"$here/build.sh" "$dir"

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
for target in "${TAVO_FUZZ_TARGETS[@]}"; do
    mapfile -t inputs < <(find "$here/corpus/$target" "$here/regressions/$target" -type f ! -name '.*' 2>/dev/null | sort)
    if [ "${#inputs[@]}" -eq 0 ]; then
        echo "$target: no inputs" >&2
        exit 1
    fi
    if ! "$dir/fuzz/$target" -timeout=10 -malloc_limit_mb=256 "${inputs[@]}" >"$dir/fuzz/$target.replay.log" 2>&1; then
        cat "$dir/fuzz/$target.replay.log" >&2
        echo "$target: an input failed (log above)" >&2
        exit 1
    fi
    echo "$target: ${#inputs[@]} inputs replayed"
done
