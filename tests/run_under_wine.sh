#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# CTest's emulator for the Windows build: runs a test program under Wine in the
# build's own Wine prefix. Usage: run_under_wine.sh PREFIX PROGRAM.exe [ARGS...]
#
# Under heavy load Wine now and then fails to start a process, or its Linux
# side crashes on the way out ("Inconsistency detected by ld.so") after the
# test has passed. Such a run, and only such a run, is repeated (twice at
# most): one that ended with an error but reported no failed test. The test
# programs are GoogleTest's, which mark every failed assertion "[  FAILED  ]",
# so a test that failed its assertions is never run again; a test that
# crashes fails three times and is reported.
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
    if [ "$status" -eq 0 ] || grep -q '^\[  FAILED  \]' "$out" || [ "$attempt" -ge 3 ]; then
        break
    fi
    cat "$err" >&2
    echo "run_under_wine.sh: $1 ended with status $status without reporting a failed test (attempt $attempt of 3); running it again" >&2
    attempt=$((attempt + 1))
    sleep 1
done
cat "$err" >&2
cat "$out"
exit "$status"
