#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# tavo-cli.exe writing to a console window under Wine, against the Linux
# tavo-cli: in a pseudo-terminal, where Wine gives the program a console, a
# Russian refusal on stderr and a listing with Russian names on stdout read as
# the Linux program's; and "tavo-cli.exe /?" prints the help of --help.
# Usage: windows_console_test.sh LINUX_TAVO_CLI WINDOWS_TAVO_CLI.EXE
# (WINEPREFIX and a running wineserver as scripts/test-windows.sh sets them up).
set -euo pipefail
linux_cli=$(realpath "$1")
windows_cli=$(realpath "$2")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
"$linux_cli" sample vehicles.bin >/dev/null

# Wine's console writes what the program shows as terminal control sequences:
# a run of spaces as a cursor movement, line ends as CR LF, besides hiding and
# showing the cursor. The text as a terminal shows it:
shown() {
    perl -pe 's/\e\[(\d*)C/" " x ($1 || 1)/ge; s/\e\[[0-9;?]*[A-Za-z]//g; s/\r//g'
}
# in_console COMMAND: the command's terminal output; run again, twice at
# most, when Wine could not start it (nothing shown).
in_console() {
    local attempt output
    for attempt in 1 2 3; do
        output=$(LC_ALL=C.UTF-8 script -qec "$1" /dev/null </dev/null | shown)
        [ -z "$output" ] || break
    done
    printf '%s\n' "$output"
}

failures=0
check() {
    local what=$1 expected=$2 actual=$3
    if [ "$expected" != "$actual" ]; then
        echo "FAILED: $what" >&2
        diff <(printf '%s\n' "$expected") <(printf '%s\n' "$actual") | head -10 >&2 || true
        failures=$((failures + 1))
    fi
}

expected=$("$linux_cli" show missing.bin 1 2>&1 >/dev/null || true)
check "a refusal on stderr in a console" "$expected" \
    "$(in_console "wine '$windows_cli' show missing.bin 1 >/dev/null")"

# The console expands the TABs between the columns.
expected=$("$linux_cli" list vehicles.bin | expand)
check "a listing on stdout in a console" "$expected" \
    "$(in_console "wine '$windows_cli' list vehicles.bin 2>/dev/null")"

expected=$("$linux_cli" --help)
actual=
for attempt in 1 2 3; do
    actual=$(wine "$windows_cli" '/?' 2>/dev/null | tr -d '\r') || true
    [ -z "$actual" ] || break
done
check "tavo-cli.exe /? prints the help" "$expected" "$actual"

[ "$failures" -eq 0 ] || exit 1
echo "tavo-cli.exe in a console under Wine: Russian on stderr and stdout as on Linux; /? prints the help"
