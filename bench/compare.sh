#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Whole-process comparisons of tavo-cli against the physical floors of the same
# work, measured side by side in one run on generated databases, plus the codec
# against its formatting floor and the window benchmark. Prints one table.
#
#   bench/compare.sh            # 7 runs per command, medians
#   RUNS=5 bench/compare.sh
#   ONLY=merge bench/compare.sh # only the merge of two mods
#
# Builds in Release into build-release. The test files live in a temporary
# folder that is removed at the end.
set -euo pipefail
source "$(dirname "$0")/../scripts/common.sh"
cd "$TAVO_ROOT"

RUNS=${RUNS:-7}
BUILD=$TAVO_ROOT/build-release
MOST_CARS=32767        # the car count of vehicles.bin is an Int16
LARGE_BLOCK=11000      # blocks of 11 000 bytes make a 32 767-car file of ~450 MB
MERGE_CARS=21200       # 21 200 generated cars make a file of ~117 MB
ONLY=${ONLY:-}
# wanted NAME: whether the part NAME runs (every part unless ONLY names one).
wanted() { [ -z "$ONLY" ] || [ "$ONLY" = "$1" ]; }

# GNU time for the peak memory, jq for the benchmark's JSON.
install_tool() {
    local binary=$1 package=$2
    [ -x "$binary" ] || command -v "$binary" >/dev/null 2>&1 && return 0
    tavo_install_packages "$package"
}
tavo_install_packages
install_tool /usr/bin/time time
install_tool jq jq

ui_option=-DTAVO_BUILD_UI=OFF
dpkg-query -W -f='${Status}' qt6-base-dev 2>/dev/null | grep -q 'install ok installed' && ui_option=-DTAVO_BUILD_UI=ON
echo "== Release build in $BUILD"
tavo_build "$BUILD" -DCMAKE_BUILD_TYPE=Release -DTAVO_BUILD_BENCH=ON -DTAVO_BUILD_TESTS=OFF "$ui_option" >/dev/null
CLI=$BUILD/cli/tavo-cli
GEN=$BUILD/bench/tavo-bench-database

WORK=$(mktemp -d "${TMPDIR:-/tmp}/tavo-compare.XXXXXX")
trap 'rm -rf "$WORK"' EXIT

echo "== Test files in $WORK"
if wanted merge; then
    # The original and two mods of it: A changes row 1 of every car's first
    # characteristic, B row 4, and gives car 1 a second characteristic, a
    # conflict with A's change of car 1 that --prefer b decides.
    "$GEN" "$WORK/merge-base.bin" "$MERGE_CARS"
    "$CLI" dump "$WORK/merge-base.bin" --format csv >"$WORK/merge-base.csv"
    sed -E 's/^([0-9]+,[^,]+,1,)("[^"]*"|[^,]*),/\1"4321,3",/' "$WORK/merge-base.csv" >"$WORK/merge-a.csv"
    sed -E 's/^([0-9]+,[^,]+,1,(("[^"]*"|[^,]*),){3})("[^"]*"|[^,]*),/\1"4321,3",/' "$WORK/merge-base.csv" >"$WORK/merge-b.csv"
    for mod in a b; do
        cp "$WORK/merge-base.bin" "$WORK/merge-$mod.bin"
        "$CLI" apply "$WORK/merge-$mod.bin" "$WORK/merge-$mod.csv" >/dev/null
    done
    "$CLI" add-second "$WORK/merge-b.bin" 1
    rm "$WORK"/merge-*.csv
fi
if wanted other; then
"$GEN" "$WORK/cars10000.bin" 10000
"$GEN" "$WORK/cars$MOST_CARS.bin" "$MOST_CARS"
"$GEN" "$WORK/large.bin" "$MOST_CARS" "$LARGE_BLOCK"
# Two blocks other than car 1's, which the import puts into car 1 by turns, so
# that every import writes (an import of the block car 1 holds writes nothing).
for db in cars10000 "cars$MOST_CARS" large; do
    "$CLI" export "$WORK/$db.bin" 2 "$WORK/$db-2.tavc"
    "$CLI" export "$WORK/$db.bin" 3 "$WORK/$db-3.tavc"
done
"$CLI" dump "$WORK/cars$MOST_CARS.bin" --format csv >"$WORK/cars$MOST_CARS.csv"
# A full dump of 10 000 cars with one change per car: row 1 of every first
# characteristic becomes 4321,3, which no generated car holds (their values are quarters).
"$CLI" dump "$WORK/cars10000.bin" --format csv >"$WORK/cars10000.csv"
sed -E 's/^([0-9]+,[^,]+,1,)("[^"]*"|[^,]*),/\1"4321,3",/' "$WORK/cars10000.csv" >"$WORK/cars10000-changed.csv"
cp "$WORK/cars10000.bin" "$WORK/cars10000-pristine.bin"
changes=$("$CLI" apply "$WORK/cars10000.bin" "$WORK/cars10000-changed.csv" --dry-run | wc -l)
[ "$changes" = 10000 ] || { echo "the changed dump holds $changes changes, not 10000" >&2; exit 1; }
fi

# Wall time of one run of a shell function, in microseconds.
elapsed_us() {
    local start=$EPOCHREALTIME
    "$@"
    local end=$EPOCHREALTIME
    echo $((${end/./} - ${start/./}))
}

median() {
    sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

# compare NAME TAVO_FUNCTION BASELINE_FUNCTION [SETUP_FUNCTION]: one warm-up
# run of each, then RUNS pairs run alternately; prints the medians and the ratio.
ROWS=()
compare() {
    local name=$1 tavo=$2 base=$3 setup=${4:-true}
    local tavo_times=() base_times=() i
    $setup; $tavo >/dev/null; $setup; $base >/dev/null
    for ((i = 0; i < RUNS; i++)); do
        $setup; tavo_times+=("$(elapsed_us "$tavo")")
        $setup; base_times+=("$(elapsed_us "$base")")
    done
    local t b
    t=$(printf '%s\n' "${tavo_times[@]}" | median)
    b=$(printf '%s\n' "${base_times[@]}" | median)
    ROWS+=("$(awk -v n="$name" -v t="$t" -v b="$b" \
        'BEGIN { printf "%-44s %10.1f ms %10.1f ms %8.2f x", n, t / 1000, b / 1000, t / b }')")
}

DB=""
list_tavo() { "$CLI" list "$DB" >/dev/null; }
cat_db() { cat "$DB" >/dev/null; }
# next_block: the block to import into car 1 of DB next, the one car 1 does not hold.
next_block() {
    local turns=$WORK/$(basename "${DB%.bin}")-turn turn
    turn=$(cat "$turns" 2>/dev/null || echo 2)
    turn=$((5 - turn))
    echo "$turn" >"$turns"
    echo "${DB%.bin}-$turn.tavc"
}
import_tavo() { "$CLI" import "$DB" 1 "$(next_block)" >/dev/null; }
# The floor of a whole-file rewrite: the content copied over an existing file
# (whose old blocks are freed, as the import's rename frees the old database)
# and flushed to the disk.
copy_flush() { cp "$DB" "$WORK/copy.bin" && sync "$WORK/copy.bin"; }
remove_copy() { rm -f "$WORK/copy.bin"; }
dump_tavo() { "$CLI" dump "$DB" --format csv >/dev/null; }
cat_csv() { cat "${DB%.bin}.csv" >/dev/null; }
apply_tavo() { "$CLI" apply "$DB" "${DB%.bin}-changed.csv" >/dev/null; }
# apply's floor: reading the file as dump does, then the rewrite's floor.
dump_copy_flush() { dump_tavo && copy_flush; }
# Every run of apply starts from the database before the changes, its pages on the disk.
restore_db() { cp "${DB%.bin}-pristine.bin" "$DB" && sync "$DB"; }
merge_tavo() {
    "$CLI" merge "$WORK/merge-base.bin" "$WORK/merge-a.bin" "$WORK/merge-b.bin" -o "$WORK/merged.bin" --prefer b >/dev/null
}
# The merge's floor: the three files read, and one copied over an existing copy and flushed.
read3_copy_flush() { cat "$WORK/merge-base.bin" "$WORK/merge-a.bin" "$WORK/merge-b.bin" >/dev/null && DB=$WORK/merge-base.bin copy_flush; }

echo "== Whole-process timings ($RUNS runs each, medians)"
if wanted merge; then
    compare "merge vs cat x3 + cp + sync (3 x $(($(stat -c %s "$WORK/merge-base.bin") / 1000000)) MB)" merge_tavo read3_copy_flush
    remove_copy
fi
if wanted other; then
for db in "cars$MOST_CARS" large; do
    DB=$WORK/$db.bin
    label="$db: $(($(stat -c %s "$DB") / 1000000)) MB"
    compare "list vs cat ($label)" list_tavo cat_db
    compare "import into car 1 vs cp + sync ($label)" import_tavo copy_flush
    remove_copy
done
DB=$WORK/cars$MOST_CARS.bin
compare "dump --format csv vs cat of the CSV" dump_tavo cat_csv
DB=$WORK/cars10000.bin
compare "apply 1 change/car vs dump+cp+sync (10000)" apply_tavo dump_copy_flush restore_db
remove_copy
fi

# Peak resident memory of one run, in KiB.
peak_kib() {
    /usr/bin/time -f '%M' -o "$WORK/time.txt" "$@" >/dev/null
    cat "$WORK/time.txt"
}
MEMORY=()
if wanted merge; then
    MEMORY+=("$(printf '%-44s %8s KiB' "merge, 3 x merge-base ($MERGE_CARS cars)" \
        "$(peak_kib "$CLI" merge "$WORK/merge-base.bin" "$WORK/merge-a.bin" "$WORK/merge-b.bin" -o "$WORK/merged.bin" \
            --prefer b)")")
fi
codec=0
floor=1
if wanted other; then
for db in cars10000 "cars$MOST_CARS" large; do
    DB=$WORK/$db.bin
    size=$(($(stat -c %s "$DB") / 1000000))
    block=$(next_block)
    MEMORY+=("$(printf '%-44s %8s KiB' "import, $db ($size MB)" "$(peak_kib "$CLI" import "$DB" 1 "$block")")")
    MEMORY+=("$(printf '%-44s %8s KiB' "dump --format csv, $db ($size MB)" "$(peak_kib "$CLI" dump "$DB" --format csv)")")
done
DB=$WORK/cars10000.bin
restore_db
MEMORY+=("$(printf '%-44s %8s KiB' "apply, 1 change per car, cars10000" "$(peak_kib "$CLI" apply "$DB" "${DB%.bin}-changed.csv")")")
MEMORY+=("$(printf '%-44s %8s KiB' "cat, large" "$(peak_kib cat "$WORK/large.bin")")")

echo "== Record codec against the formatting floor (Google Benchmark, $RUNS runs side by side, medians)"
# Both benchmarks in each run, one right after the other, so that a change of
# the machine's load hits both; CPU time, since the work is pure computation.
: >"$WORK/codec.txt"
for ((i = 0; i < RUNS; i++)); do
    "$BUILD/bench/tavo_bench" --benchmark_filter='BM_DecodeEncodeRecord|BM_FormattingFloor71Singles' \
        --benchmark_min_time=0.3 --benchmark_format=json 2>/dev/null |
        jq -r '.benchmarks[] | "\(.name) \(.cpu_time)"' >>"$WORK/codec.txt"
done
codec_median() {
    awk -v n="$1" '$1 == n { print $2 }' "$WORK/codec.txt" | median
}
codec=$(codec_median BM_DecodeEncodeRecord)
floor=$(codec_median BM_FormattingFloor71Singles)
fi

WINDOW=()
if wanted other && [ -x "$BUILD/bench/tavo_window_bench" ]; then
    echo "== Window benchmark (offscreen, $MOST_CARS cars)"
    QT_QPA_PLATFORM=offscreen "$BUILD/bench/tavo_window_bench" -median 5 -o "$WORK/window.csv,csv" \
        >/dev/null 2>&1 || echo "the window benchmark failed" >&2
    while IFS=, read -r function _ metric value _; do
        function=${function//\"/}
        [ "${metric//\"/}" = WalltimeMilliseconds ] || continue
        WINDOW+=("$(printf '%-44s %10.3f ms' "${function##*::}" "$value")")
    done <"$WORK/window.csv"
fi

echo
echo "TAVO performance, $(date -u '+%Y-%m-%d %H:%M UTC'), commit $(git -C "$TAVO_ROOT" rev-parse --short HEAD)"
echo "Load average when the run ended: $(cut -d' ' -f1-3 /proc/loadavg)"
echo "Machine: $(lscpu | sed -n 's/^Model name: *//p' | head -1), $(nproc) CPUs," \
    "$(awk '/MemTotal/ { printf "%.0f GiB", $2 / 1048576 }' /proc/meminfo) RAM," \
    "$(findmnt -n -o FSTYPE --target "$WORK" 2>/dev/null || echo '?') on $(df --output=source "$WORK" | tail -1)"
echo
printf '%-44s %13s %13s %10s\n' "Whole process (median of $RUNS)" "tavo-cli" "baseline" "ratio"
printf '%s\n' "${ROWS[@]}"
echo
printf '%-44s %12s\n' "Peak memory (GNU time, max RSS)" ""
printf '%s\n' "${MEMORY[@]}"
echo
wanted other && awk -v c="$codec" -v f="$floor" 'BEGIN {
    printf "%-44s %10.2f us %10.2f us %8.2f x\n", "DecodeRecord + EncodeRecord vs to/from_chars", c / 1000, f / 1000, c / f }'
if [ ${#WINDOW[@]} -gt 0 ]; then
    echo
    printf '%-44s\n' "Window (QBENCHMARK, median of 5)"
    printf '%s\n' "${WINDOW[@]}"
fi
echo
echo "Targets: list <= 0.5 x cat; import <= 1.3 x cp + sync and < 32 MiB whatever the size;"
echo "         apply of a full dump with one change per car <= 2 x (dump + cp + sync);"
echo "         codec <= 2 x floor; selectCar < 1 ms; scrollOneRow < 0.5 ms; startToFirstWindow < 300 ms;"
echo "         openDatabase (List1 filled) < 200 ms;"
echo "         merge of three 117 MB files <= 2 x (cat x 3 + cp + sync), memory flat in the file size."
