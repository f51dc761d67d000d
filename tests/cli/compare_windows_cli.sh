#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the README's command-line examples with the Linux tavo-cli and with
# tavo-cli.exe under Wine, each in a folder of its own, and fails unless both
# print the same bytes on stdout, end with the same status and leave the same
# files behind. Usage: compare_windows_cli.sh LINUX_TAVO_CLI WINDOWS_TAVO_CLI.EXE
# (WINEPREFIX and a running wineserver as scripts/test-windows.sh sets them up).
set -euo pipefail
linux_cli=$(realpath "$1")
windows_cli=$(realpath "$2")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/linux" "$work/windows"

# run_windows STEP ARGS...: tavo-cli.exe in its folder. tavo-cli exits with 0,
# 1 or 2, and never with an error without a line on stderr; any other ending is
# Wine's: under load it now and then fails to set up a process ("failed to map
# the shared user data"), or its Linux side crashes on the way out
# ("Inconsistency detected by ld.so") after the program has finished. The
# folder is then put back as it was and the command run again, twice at most.
run_windows() {
    local step=$1 attempt status
    shift
    for attempt in 1 2 3; do
        rm -rf "$work/windows.before"
        cp -a "$work/windows" "$work/windows.before"
        status=0
        (cd "$work/windows" && wine "$windows_cli" "$@" >"../$step.windows.out" 2>"../$step.windows.err") || status=$?
        if [ "$status" -eq 0 ] || [ "$attempt" -eq 3 ] ||
            { [ "$status" -le 2 ] && [ -s "$work/$step.windows.err" ]; }; then
            break
        fi
        echo "compare_windows_cli.sh: tavo-cli.exe $* ended with status $status under Wine; running it again" >&2
        rm -rf "$work/windows"
        mv "$work/windows.before" "$work/windows"
    done
    rm -rf "$work/windows.before"
    return "$status"
}

# run ARGS...: the same command in both folders.
failures=0
step=0
run() {
    step=$((step + 1))
    local linux_status=0 windows_status=0
    (cd "$work/linux" && "$linux_cli" "$@" >"../$step.linux.out" 2>"../$step.linux.err") || linux_status=$?
    run_windows "$step" "$@" || windows_status=$?
    local what="tavo-cli $*"
    if [ "$linux_status" != "$windows_status" ]; then
        echo "FAILED: $what: exit status $linux_status on Linux, $windows_status under Wine" >&2
        failures=$((failures + 1))
    fi
    if ! cmp -s "$work/$step.linux.out" "$work/$step.windows.out"; then
        echo "FAILED: $what: stdout differs" >&2
        diff <(od -c "$work/$step.linux.out") <(od -c "$work/$step.windows.out") | head -20 >&2 || true
        failures=$((failures + 1))
    fi
    # stderr is a text stream: Windows ends its lines with CR LF.
    if ! cmp -s "$work/$step.linux.err" <(tr -d '\r' <"$work/$step.windows.err"); then
        echo "FAILED: $what: stderr differs" >&2
        diff "$work/$step.linux.err" <(tr -d '\r' <"$work/$step.windows.err") | head -10 >&2 || true
        failures=$((failures + 1))
    fi
    if ! diff -r "$work/linux" "$work/windows" >/dev/null; then
        echo "FAILED: $what: the files differ afterwards" >&2
        diff -r "$work/linux" "$work/windows" | head -10 >&2 || true
        failures=$((failures + 1))
    fi
}

run sample vehicles.bin
run sample more.bin --cars 100
run sample vehicles.bin
cp "$work/linux/vehicles.bin" "$work/linux/original.bin"
cp "$work/windows/vehicles.bin" "$work/windows/original.bin"
printf '   001##Mass\r\n##Speed\r\n' | tee "$work/linux/labels.tavo" >"$work/windows/labels.tavo"
run list vehicles.bin
run list vehicles.bin --json
run show vehicles.bin 3
run show vehicles.bin taxi --second --json --labels labels.tavo
run set vehicles.bin taxi 1=1350 2=120.5 75=glass.bmp
run set vehicles.bin taxi 1=abc
run set vehicles.bin police 1=1400 --backup
run export vehicles.bin taxi --second taxi2.tavc
run import vehicles.bin police taxi2.tavc
run add-second vehicles.bin roadster
run add-second vehicles.bin roadster
run dump vehicles.bin
run dump vehicles.bin --format json --labels labels.tavo
# A workbook holds the time it was written: the two are compared by their
# sheets, the cells, and then both folders apply one workbook.
step=$((step + 1))
(cd "$work/linux" && "$linux_cli" dump vehicles.bin --format xlsx -o cars.xlsx)
run_windows "$step" dump vehicles.bin --format xlsx -o cars.xlsx
for part in xl/worksheets/sheet1.xml xl/workbook.xml xl/styles.xml; do
    if ! cmp -s <(unzip -p "$work/linux/cars.xlsx" "$part") <(unzip -p "$work/windows/cars.xlsx" "$part"); then
        echo "FAILED: tavo-cli dump --format xlsx: $part differs" >&2
        failures=$((failures + 1))
    fi
done
rm "$work/linux/cars.xlsx" "$work/windows/cars.xlsx"
(cd "$work/linux" && "$linux_cli" dump vehicles.bin --format xlsx -o ../cars.xlsx)
# One value changed, as a spreadsheet program would save it, where openpyxl is installed.
if /usr/bin/python3 -c 'import openpyxl' 2>/dev/null; then
    /usr/bin/python3 -c 'import openpyxl, sys
book = openpyxl.load_workbook(sys.argv[1]); book.active["D2"] = 1234.5; book.save(sys.argv[1])' "$work/cars.xlsx"
fi
cp "$work/cars.xlsx" "$work/linux/edited.xlsx"
cp "$work/cars.xlsx" "$work/windows/edited.xlsx"
run apply vehicles.bin edited.xlsx --dry-run
run apply vehicles.bin edited.xlsx
run diff original.bin vehicles.bin
run diff original.bin vehicles.bin --json
run diff original.bin more.bin
run engine vehicles.bin taxi --second
run engine vehicles.bin taxi --json
run stats vehicles.bin
run stats vehicles.bin --json
run diff original.bin vehicles.bin --patch
cp "$work/$step.linux.out" "$work/linux/mod.tavopatch"
cp "$work/$step.windows.out" "$work/windows/mod.tavopatch"
run apply original.bin mod.tavopatch --dry-run
run merge original.bin vehicles.bin original.bin -o merged.bin
run merge original.bin vehicles.bin original.bin -o vehicles.bin
run show missing.bin 1
run list

if [ "$failures" -ne 0 ]; then
    echo "tavo-cli.exe under Wine differs from tavo-cli in $failures place(s)" >&2
    exit 1
fi
echo "tavo-cli.exe under Wine printed and wrote the same as tavo-cli for: sample, list, show, set, export, import, add-second, dump, diff, engine, stats, apply of a patch and of a workbook, merge"
