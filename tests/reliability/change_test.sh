#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Another program writes vehicles.bin in place (dd conv=notrunc of another
# database of the same size, one 64 KiB block after another) while tavo-cli
# set rewrites it, started at random moments of that write. Every run
# must end in one whole file: set's change on the old file, set's change on
# the other program's file, or the other program's file as it wrote it, with
# set refusing because another program changed the file. A blend of both
# files, which a rewrite that copies without checking the file again gives,
# fails the test, as does set ending 0 with a file it did not write.
#   change_test.sh TAVO_CLI [RUNS (default 40)] [CARS (default 1000)] [SEED]
# The moments come from RANDOM seeded with SEED (or TAVO_CHANGE_SEED; else a
# fresh seed), printed so that a failing run can be repeated.
set -euo pipefail

cli=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
runs=${2:-40}
cars=${3:-1000}
seed=${4:-${TAVO_CHANGE_SEED:-$(( $(date +%s%N) % 1000000007 ))}}
[[ $seed =~ ^[0-9]+$ ]] || { echo "the seed must be a whole number: $seed" >&2; exit 2; }
RANDOM=$seed
echo "change test: seed $seed (repeat with TAVO_CHANGE_SEED=$seed)"
work=$(mktemp -d "${TMPDIR:-/tmp}/tavo-change-test.XXXXXX")
trap 'rm -rf "$work"' EXIT

hash_of() { sha256sum <"$1" | cut -d' ' -f1; }
now_us() { echo $(( $(date +%s%N) / 1000 )); }
middle=$(( cars / 2 ))
setting=(set "$work/vehicles.bin" "$middle" 2=77,7)

# The other program's file differs from the old one at its start and at its end.
"$cli" sample "$work/old.bin" --cars "$cars" >/dev/null
cp "$work/old.bin" "$work/other.bin"
"$cli" set "$work/other.bin" 1 1=1111 >/dev/null
"$cli" set "$work/other.bin" "$cars" 1=2222 >/dev/null
other=$(hash_of "$work/other.bin")
for base in old other; do
    cp "$work/$base.bin" "$work/vehicles.bin"
    "$cli" "${setting[@]}" >/dev/null
    declare "set_on_$base=$(hash_of "$work/vehicles.bin")"
done
[ "$set_on_old" != "$(hash_of "$work/old.bin")" ] || { echo "set changed nothing" >&2; exit 1; }

# The other program: dd conv=notrunc of its file, one block at a time, so that
# its write lasts long enough for set to run in the middle of it. Like one dd,
# it keeps writing the file it opened, also once set has put a new one under
# the name (/dev/fd/3 opens the same file again, not the name).
blocks=$(( ($(stat -c %s "$work/other.bin") + 65535) / 65536 ))
write_other() {
    exec 3<>"$work/vehicles.bin"
    for ((b = 0; b < blocks; b++)); do
        dd if="$work/other.bin" of=/dev/fd/3 bs=64k count=1 skip=$b seek=$b conv=notrunc status=none
    done
    exec 3>&-
}

# How long the other program's write takes, to spread set's start over it.
cp "$work/old.bin" "$work/vehicles.bin"
start=$(now_us)
write_other
window=$(( $(now_us) - start + 1 ))

refused=0 done_old=0 done_other=0 wrong=0
for ((i = 0; i < runs; i++)); do
    cp "$work/old.bin" "$work/vehicles.bin"
    delay=$(( (RANDOM * 32768 + RANDOM) % window ))
    write_other &
    writer=$!
    sleep "$(printf '%d.%06d' $((delay / 1000000)) $((delay % 1000000)))"
    rc=0
    "$cli" "${setting[@]}" >/dev/null 2>"$work/err.txt" || rc=$?
    wait "$writer"
    hash=$(hash_of "$work/vehicles.bin")
    if [ "$rc" -eq 1 ] && [ "$hash" = "$other" ] && grep -q 'изменила другая программа' "$work/err.txt"; then
        refused=$((refused + 1))
    elif [ "$rc" -eq 0 ] && [ "$hash" = "$set_on_old" ]; then
        done_old=$((done_old + 1))
    elif [ "$rc" -eq 0 ] && [ "$hash" = "$set_on_other" ]; then
        done_other=$((done_other + 1))
    else
        echo "run $i: set ended $rc and left a file that is no whole file of either: $(cat "$work/err.txt")" >&2
        wrong=$((wrong + 1))
    fi
done
printf 'runs %d: refused %d, set on the old file %d, set on the other file %d, wrong %d (the write takes %d us)\n' \
    "$runs" "$refused" "$done_old" "$done_other" "$wrong" "$window"
[ "$wrong" -eq 0 ]
