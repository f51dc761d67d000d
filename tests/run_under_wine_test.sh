#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks which runs tests/run_under_wine.sh repeats, with a stand-in for wine
# that plays back one scripted run per call: a run that failed without
# reporting a failed test is repeated (at most three runs in all); a passed run
# and a run with a failed assertion are not.
set -euo pipefail
emulator=$(cd "$(dirname "$0")" && pwd)/run_under_wine.sh
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/bin"
cat >"$work/bin/wine" <<'STANDIN'
#!/bin/sh
# Run number N plays back "$SCRIPTED/N": its first line is the exit status, the rest its stdout.
n=$(( $(cat "$SCRIPTED/calls" 2>/dev/null || echo 0) + 1 ))
echo "$n" >"$SCRIPTED/calls"
tail -n +2 "$SCRIPTED/$n"
exit "$(head -n 1 "$SCRIPTED/$n")"
STANDIN
chmod +x "$work/bin/wine"

failures=0
# check NAME EXPECTED_STATUS EXPECTED_CALLS EXPECTED_STDOUT RUN...: each RUN is "STATUS|STDOUT".
check() {
    local name=$1 want_status=$2 want_calls=$3 want_out=$4 i=0 run
    shift 4
    export SCRIPTED=$work/$name
    mkdir "$SCRIPTED"
    for run in "$@"; do
        i=$((i + 1))
        printf '%s\n%s\n' "${run%%|*}" "${run#*|}" >"$SCRIPTED/$i"
    done
    local status=0 out
    out=$(PATH="$work/bin:$PATH" "$emulator" "$work/prefix" test.exe 2>/dev/null) || status=$?
    local calls
    calls=$(cat "$SCRIPTED/calls")
    if [ "$status" != "$want_status" ] || [ "$calls" != "$want_calls" ] || [ "$out" != "$want_out" ]; then
        echo "FAILED: $name: status $status (want $want_status), $calls runs (want $want_calls), stdout «$out» (want «$want_out»)" >&2
        failures=$((failures + 1))
    fi
}

check passed 0 1 '[  PASSED  ] 1 test.' '0|[  PASSED  ] 1 test.'
check failed_assertion 1 1 '[  FAILED  ] A.B' '1|[  FAILED  ] A.B' '0|[  PASSED  ] 1 test.'
check did_not_start 0 2 '[  PASSED  ] 1 test.' '53|' '0|[  PASSED  ] 1 test.'
check crashed_on_the_way_out 0 2 '[  PASSED  ] 1 test.' '134|[  PASSED  ] 1 test.' '0|[  PASSED  ] 1 test.'
check never_started 53 3 '' '53|' '53|' '53|' '0|[  PASSED  ] 1 test.'

[ "$failures" -eq 0 ] || exit 1
echo "run_under_wine.sh repeats only the runs that reported no failed test, three runs at most"
