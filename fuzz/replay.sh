#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the fuzz targets, checks that fuzz/corpus is what tavo_make_corpus
# writes, and runs every file of fuzz/corpus/<target> and
# fuzz/regressions/<target> through its target once: no fuzzing, so it takes
# seconds. Exits non-zero when the corpus differs, or any input crashes, leaks
# or breaks a check.
#   fuzz/replay.sh [BUILD_DIR]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
dir=${1:-$here/../build-fuzz}
source "$here/targets.sh"
"$here/build.sh" "$dir"

# The committed corpus is generated: a hand edit or a stale regeneration shows here.
fresh=$(mktemp -d "${TMPDIR:-/tmp}/tavo-corpus.XXXXXX")
trap 'rm -rf "$fresh"' EXIT
"$dir/fuzz/tavo_make_corpus" "$fresh" >/dev/null
if ! diff -r "$here/corpus" "$fresh" >&2; then
    echo "fuzz/corpus differs from what tavo_make_corpus writes (above); regenerate it: $dir/fuzz/tavo_make_corpus fuzz/corpus" >&2
    exit 1
fi
echo "corpus: the same as tavo_make_corpus writes"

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
