#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Fuzzes every target for SECONDS seconds (default 60), all targets at once,
# starting from fuzz/corpus/<target>. New inputs go to fuzz/out/<target>/corpus,
# crashes, hangs and leaks to fuzz/out/<target>/ (crash-*, timeout-*, leak-*),
# the log to fuzz/out/<target>/fuzz.log. Prints the executions per target.
#   fuzz/run.sh [SECONDS]
# A finding is copied into fuzz/regressions/<target>/ once it is understood,
# so that ./test.sh replays it from then on.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
seconds=${1:-60}
dir=${TAVO_FUZZ_BUILD:-$here/../build-fuzz}
source "$here/targets.sh"
"$here/build.sh" "$dir" >/dev/null

export ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
pids=()
for target in "${TAVO_FUZZ_TARGETS[@]}"; do
    out="$here/out/$target"
    mkdir -p "$out/corpus"
    # -max_len covers the largest seed databases with room to grow.
    "$dir/fuzz/$target" "$out/corpus" "$here/corpus/$target" \
        -max_total_time="$seconds" -timeout=10 -malloc_limit_mb=256 -rss_limit_mb=2048 \
        -max_len="${TAVO_FUZZ_MAX_LEN[$target]:-65536}" \
        -print_final_stats=1 -artifact_prefix="$out/" >"$out/fuzz.log" 2>&1 &
    pids+=($!)
done

status=0
for i in "${!TAVO_FUZZ_TARGETS[@]}"; do
    target=${TAVO_FUZZ_TARGETS[$i]}
    out="$here/out/$target"
    wait "${pids[$i]}" || status=1
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$out/fuzz.log" | tail -1)
    findings=$(find "$out" -maxdepth 1 -type f \( -name 'crash-*' -o -name 'timeout-*' -o -name 'leak-*' -o -name 'oom-*' \) | wc -l)
    printf '%-28s %12s executions  %s findings\n' "$target" "${runs:-?}" "$findings"
done
[ "$status" = 0 ] || echo "A target stopped on a finding; see fuzz/out/<target>/fuzz.log." >&2
exit "$status"
