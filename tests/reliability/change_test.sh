#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Another program writes a database in place (dd conv=notrunc of another
# database of the same size, one 64 KiB block after another) while a tavo-cli
# command uses it, started at random moments of that write: set, apply of a
# table and of a patch (which rewrite vehicles.bin), and merge (which reads a
# mod being written and writes merged.bin). Every run must end in one whole
# result: the command's on the old file, the command's on the other program's
# file, the command's on the file as it stood while the other program paused
# between two of its writes (nothing changed while the command ran, so nothing
# can tell it), or the other program's file as it wrote it, with the command refusing
# because another program changed the file (merge then writes nothing). A
# blend of both files, which a command that copies or compares without
# checking the file again gives, fails the test, as does a command ending 0
# with a result it did not make.
#   change_test.sh TAVO_CLI [RUNS per command (default 40)] [CARS (default 1000)] [SEED]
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

# The other program's file differs from the old one at its start and at its end.
"$cli" sample "$work/old.bin" --cars "$cars" >/dev/null
cp "$work/old.bin" "$work/other.bin"
"$cli" set "$work/other.bin" 1 1=1111 >/dev/null
"$cli" set "$work/other.bin" "$cars" 1=2222 >/dev/null
# What the file holds while the other program pauses between its first car and
# its last: a command that runs wholly inside that pause sees a file that does
# not change, and rightly works on it.
cp "$work/old.bin" "$work/half.bin"
"$cli" set "$work/half.bin" 1 1=1111 >/dev/null

# The documents of apply: a table and a patch that change the middle car.
name=$("$cli" list "$work/old.bin" | awk -F'\t' -v n="$middle" '$1 == n { print $3 }')
printf '[{"position": %d, "name": "%s", "characteristics": [{"characteristic": 1, "parameters": [{"row": 2, "value": "77,7"}]}]}]\n' \
    "$middle" "$name" >"$work/table.json"
cp "$work/old.bin" "$work/patched.bin"
"$cli" set "$work/patched.bin" "$middle" 3=0,5 >/dev/null
"$cli" diff "$work/old.bin" "$work/patched.bin" --patch >"$work/mod.tavopatch"
# The mods of merge, both made from the old file: A, which the other program
# writes, changes the middle car; B another car.
cp "$work/old.bin" "$work/mod-b.bin"
"$cli" set "$work/mod-b.bin" $(( middle + 1 )) 2=66,6 >/dev/null
cp "$work/patched.bin" "$work/a-old.bin"
cp "$work/other.bin" "$work/a-other.bin"
"$cli" set "$work/a-other.bin" "$middle" 3=0,5 >/dev/null
cp "$work/a-old.bin" "$work/a-half.bin"
"$cli" set "$work/a-half.bin" 1 1=1111 >/dev/null

# command NAME: the command line of the run; target NAME: the file the other
# program writes; result NAME: the file whose content is the command's result.
command_of() {
    case $1 in
    set) echo set "$work/vehicles.bin" "$middle" 2=77,7 ;;
    table) echo apply "$work/vehicles.bin" "$work/table.json" ;;
    patch) echo apply "$work/vehicles.bin" "$work/mod.tavopatch" ;;
    merge) echo merge "$work/old.bin" "$work/mod-a.bin" "$work/mod-b.bin" -o "$work/merged.bin" ;;
    esac
}
target_of() { [ "$1" = merge ] && echo "$work/mod-a.bin" || echo "$work/vehicles.bin"; }
result_of() { [ "$1" = merge ] && echo "$work/merged.bin" || echo "$work/vehicles.bin"; }
# start NAME old|other: the files as the run begins, the target holding the old or the other content.
start() {
    rm -f "$work/merged.bin"
    if [ "$1" = merge ]; then
        cp "$work/a-$2.bin" "$work/mod-a.bin"
    else
        cp "$work/$2.bin" "$work/vehicles.bin"
    fi
}

# The other program: dd conv=notrunc of its file, one block at a time, so that
# its write lasts long enough for the command to run in the middle of it. Like
# one dd, it keeps writing the file it opened, also once set has put a new one
# under the name (/dev/fd/3 opens the same file again, not the name).
write_other() {
    local target=$1 source=$2 blocks
    blocks=$(( ($(stat -c %s "$source") + 65535) / 65536 ))
    exec 3<>"$target"
    for ((b = 0; b < blocks; b++)); do
        dd if="$source" of=/dev/fd/3 bs=64k count=1 skip=$b seek=$b conv=notrunc status=none
    done
    exec 3>&-
}

wrong=0
for name in set table patch merge; do
    read -r -a args <<<"$(command_of "$name")"
    target=$(target_of "$name")
    result=$(result_of "$name")
    source=$work/other.bin
    [ "$name" != merge ] || source=$work/a-other.bin
    for base in old other half; do
        start "$name" "$base"
        "$cli" "${args[@]}" >/dev/null
        declare "on_$base=$(hash_of "$result")"
    done
    [ "$on_old" != "$on_other" ] || { echo "$name: the other program's file changes nothing" >&2; exit 1; }
    theirs=$(hash_of "$source")

    # How long the other program's write takes, to spread the command's start over it.
    start "$name" old
    begin=$(now_us)
    write_other "$target" "$source"
    window=$(( $(now_us) - begin + 1 ))

    refused=0 done_old=0 done_other=0 done_half=0
    for ((i = 0; i < runs; i++)); do
        start "$name" old
        delay=$(( (RANDOM * 32768 + RANDOM) % window ))
        write_other "$target" "$source" &
        writer=$!
        sleep "$(printf '%d.%06d' $((delay / 1000000)) $((delay % 1000000)))"
        rc=0
        "$cli" "${args[@]}" >/dev/null 2>"$work/err.txt" || rc=$?
        wait "$writer"
        now=$( [ -f "$result" ] && hash_of "$result" || echo none)
        if [ "$rc" -eq 1 ] && grep -q 'изменила другая программа' "$work/err.txt" &&
            { [ "$name" = merge ] && [ "$now" = none ] || [ "$now" = "$theirs" ]; }; then
            refused=$((refused + 1))
        elif [ "$rc" -eq 0 ] && [ "$now" = "$on_old" ]; then
            done_old=$((done_old + 1))
        elif [ "$rc" -eq 0 ] && [ "$now" = "$on_other" ]; then
            done_other=$((done_other + 1))
        elif [ "$rc" -eq 0 ] && [ "$now" = "$on_half" ]; then
            done_half=$((done_half + 1))
        else
            echo "$name run $i: ended $rc and left a result that is no whole one of either file: $(cat "$work/err.txt")" >&2
            wrong=$((wrong + 1))
        fi
    done
    printf '%-5s runs %d: refused %d, done on the old file %d, on the other file %d, in its pause %d (the write takes %d us)\n' \
        "$name" "$runs" "$refused" "$done_old" "$done_other" "$done_half" "$window"
done
printf 'wrong %d\n' "$wrong"
[ "$wrong" -eq 0 ]
