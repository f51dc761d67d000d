#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Kills tavo-cli import and tavo-cli add-second with SIGKILL at random moments
# while they rewrite a database of several megabytes, and tavo-cli sample while
# it writes a new one, and checks after every kill that vehicles.bin is byte for
# byte either the old or the new content (for sample: no file, or the whole
# sample) and still opens. A killed process cannot remove a named temporary
# file; how many are left behind is counted, not failed (on Linux the file has
# no name until just before the rename, so hardly any are).
#   kill_test.sh TAVO_CLI [KILLS_PER_COMMAND (default 200)] [CARS (default 1000)] [SEED]
# The moments of the kills come from RANDOM seeded with SEED (or the
# TAVO_KILL_SEED environment variable; otherwise a fresh seed); the seed is
# printed, so that a failing run can be repeated.
# A run that ends before its kill arrives is checked too, but only runs that
# were really killed count towards KILLS_PER_COMMAND. On a busy machine a kill
# sometimes comes too late; after 10 x KILLS_PER_COMMAND runs the test stops
# trying. It fails when fewer than 90 % of the kills asked for came in time,
# when either the old or the new content was never seen (the kills did not
# cover the rewrite), or when any file was neither of them or no longer opens.
set -euo pipefail

cli=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
kills=${2:-200}
cars=${3:-1000}
seed=${4:-${TAVO_KILL_SEED:-$(( $(date +%s%N) % 1000000007 ))}}
[[ $seed =~ ^[0-9]+$ ]] || { echo "the seed must be a whole number: $seed" >&2; exit 2; }
RANDOM=$seed
echo "kill test: seed $seed (repeat with TAVO_KILL_SEED=$seed)"
least_kills=$(( (kills * 9 + 9) / 10 ))
work=$(mktemp -d "${TMPDIR:-/tmp}/tavo-kill-test.XXXXXX")
trap 'rm -rf "$work"' EXIT

le32() {
    local v=$1
    printf "\\x$(printf %02x $((v & 255)))\\x$(printf %02x $((v >> 8 & 255)))"
    printf "\\x$(printf %02x $((v >> 16 & 255)))\\x$(printf %02x $((v >> 24 & 255)))"
}

now_us() { echo $(( $(date +%s%N) / 1000 )); }

# The database and a .tavc whose block is 1000 bytes longer than the one it
# replaces, so that the import moves every later car.
"$cli" sample "$work/pristine.bin" --cars "$cars" >/dev/null
"$cli" export "$work/pristine.bin" 1 "$work/record.tavc"
size=$(( $(stat -c %s "$work/record.tavc") - 20 + 1000 ))
{
    head -c 8 "$work/record.tavc"
    le32 $((size + 40))
    le32 1
    le32 "$size"
    tail -c +21 "$work/record.tavc"
    tail -c +21 "$work/record.tavc" | head -c 1000
} >"$work/larger.tavc"

# The content of a file, or "absent".
hash_of() { if [ -e "$1" ]; then sha256sum <"$1" | cut -d' ' -f1; else echo absent; fi; }

total_other=0
for name in import add-second sample; do
    dir="$work/$name"
    mkdir -p "$dir"
    db="$dir/vehicles.bin"
    case $name in
        import) cmd=(import "$db" 3 "$work/larger.tavc") ;;
        add-second) cmd=(add-second "$db" 4) ;;
        sample) cmd=(sample "$db" --cars "$cars") ;;
    esac
    # The file before the command: the database, or none for sample.
    prepare() { if [ "$name" = sample ]; then rm -f "$db"; else cp "$work/pristine.bin" "$db"; fi; }
    prepare
    old_hash=$(hash_of "$db")

    # The new content and the length of an undisturbed run.
    "$cli" "${cmd[@]}" >/dev/null
    new_hash=$(hash_of "$db")
    [ "$new_hash" != "$old_hash" ] || { echo "$name: the command did not change the file" >&2; exit 1; }
    # Kills are spread evenly over the time an undisturbed run takes on average.
    sum=0
    for _ in 1 2 3 4 5; do
        prepare
        start=$(now_us)
        "$cli" "${cmd[@]}" >/dev/null
        sum=$(( sum + $(now_us) - start ))
    done
    window=$(( sum / 5 + 1 ))

    old=0 new=0 other=0 killed=0 finished=0 left=0
    for ((i = 0; killed < kills && i < 10 * kills; i++)); do
        prepare
        delay=$(( (RANDOM * 32768 + RANDOM) % window ))
        "$cli" "${cmd[@]}" >/dev/null 2>&1 &
        pid=$!
        sleep "$(printf '%d.%06d' $((delay / 1000000)) $((delay % 1000000)))"
        kill -KILL "$pid" 2>/dev/null || true
        rc=0
        wait "$pid" 2>/dev/null || rc=$?
        case $rc in
            0) finished=$((finished + 1)) ;;
            137) killed=$((killed + 1)) ;;
            *) echo "$name run $i: the command failed by itself (exit $rc)" >&2; other=$((other + 1)) ;;
        esac
        temporaries=$(find "$dir" -maxdepth 1 -name '.vehicles.bin.tavo-*.tmp' | wc -l)
        left=$((left + temporaries))
        find "$dir" -maxdepth 1 -name '.vehicles.bin.tavo-*.tmp' -delete

        hash=$(hash_of "$db")
        if [ "$hash" = "$old_hash" ]; then
            old=$((old + 1))
        elif [ "$hash" = "$new_hash" ]; then
            new=$((new + 1))
        else
            other=$((other + 1))
        fi
        if [ "$hash" != absent ] && ! "$cli" list "$db" >/dev/null 2>&1; then
            echo "$name run $i: the database no longer opens" >&2
            other=$((other + 1))
        fi
    done
    printf '%-10s runs %d (killed %d, finished first %d)  old %d  new %d  other %d  temporary files left %d  (undisturbed run %d us on average)\n' \
        "$name" "$i" "$killed" "$finished" "$old" "$new" "$other" "$left" "$window"
    total_other=$((total_other + other))
    # A few late kills are the machine's load; many would leave the rewrite unchecked.
    if [ "$killed" -lt "$least_kills" ]; then
        echo "$name: only $killed of $kills runs were killed in time (at least $least_kills needed)" >&2
        total_other=$((total_other + 1))
    elif [ "$killed" -lt "$kills" ]; then
        echo "$name: $killed of $kills runs were killed in time (machine busy); the kills that came were checked"
    fi
    # Kills that only ever hit before the rename, or only after it, checked half of the rewrite.
    if [ "$old" -eq 0 ] || [ "$new" -eq 0 ]; then
        echo "$name: the kills left only one outcome (old $old, new $new); both should be seen" >&2
        total_other=$((total_other + 1))
    fi
done
[ "$total_other" -eq 0 ]
