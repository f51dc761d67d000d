#!/bin/sh
# CTest's emulator for the Windows build: runs a test program under Wine in the
# build's own Wine prefix. Usage: run_under_wine.sh PREFIX PROGRAM.exe [ARGS...]
#
# Under heavy parallel load Wine now and then fails to start a process at all.
# Such a run, and only such a run, is repeated: a test program that started
# has written to stdout (GoogleTest always does), so a run that failed with an
# empty stdout never ran a test. A run whose assertions failed is never
# repeated.
prefix=$1
shift
export WINEPREFIX="$prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
# Both streams go through files: a Wine service that this run happens to start
# inherits them, and would keep a pipe of CTest's open until its timeout.
out=$(mktemp) && err=$(mktemp) || exit 1
trap 'rm -f "$out" "$err"' EXIT
attempt=1
while :; do
    wine "$@" >"$out" 2>"$err"
    status=$?
    if [ "$status" -eq 0 ] || [ -s "$out" ] || [ "$attempt" -ge 3 ]; then
        break
    fi
    cat "$err" >&2
    echo "run_under_wine.sh: $1 did not start (status $status), attempt $attempt of 3; starting it again" >&2
    attempt=$((attempt + 1))
    sleep 1
done
cat "$err" >&2
cat "$out"
exit "$status"
