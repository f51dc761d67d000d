#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Smoke test of the Windows zip: unpacks it into a temporary folder, loads every
# DLL of it (Qt Charts among them) as the editor would, makes a demo database
# with its tavo-cli.exe, starts its tavo.exe under Wine on Xvfb, opens
# the database through the menu (Открыть → Файл vehicles.bin), checks the window
# title and that the page filled in, opens the engine chart's save dialog (its
# proposed name «двигатель.svg» is Cyrillic) and closes it, checks the editor
# still runs, and saves a screenshot of the window.
# Usage: smoke.sh [ZIP [SCREENSHOT]] (defaults: dist/tavo-3.0-windows-x64.zip,
# docs/screenshot-windows.png). Exits non-zero on any failure.
# TAVO_SMOKE_LANG=en runs the editor in English (TAVO_LANG=en) and looks for
# its English titles instead (default screenshot docs/screenshot-windows-en.png).
set -euo pipefail
source "$(dirname "$0")/../../scripts/common.sh"
cd "$TAVO_ROOT"

tavo_install_packages "${TAVO_WINDOWS_PACKAGES[@]}" "${TAVO_WINDOWS_ZIP_PACKAGES[@]}"

version=$(tavo_version)
zip=$(realpath "${1:-dist/tavo-$version-windows-x64.zip}")
language=${TAVO_SMOKE_LANG:-ru}
if [ "$language" = en ]; then
    screenshot=$(realpath -m "${2:-docs/screenshot-windows-en.png}")
    title="TAVO $version - the car characteristics editor for Mafia"
    dialog_title="Open a vehicles.bin file"
    save_title="Save the chart"
    proposed="engine.svg"
else
    screenshot=$(realpath -m "${2:-docs/screenshot-windows.png}")
    title="TAVO $version - редактор характеристик автомашин в Mafia"
    dialog_title="Открыть файл vehicles.bin"
    save_title="Сохранить график"
    proposed="двигатель.svg"
fi

work=$(mktemp -d)
xvfb_pid= openbox_pid=
cleanup() {
    WINEPREFIX=$work/wine wineserver -k 2>/dev/null || true
    [ -z "$openbox_pid" ] || kill "$openbox_pid" 2>/dev/null || true
    [ -z "$xvfb_pid" ] || kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
fail() {
    echo "smoke.sh: $*" >&2
    [ -z "${DISPLAY:-}" ] || import -window root "$work/failure.png" 2>/dev/null &&
        cp "$work/failure.png" "$TAVO_ROOT/dist/smoke-failure.png" 2>/dev/null &&
        echo "smoke.sh: the screen is in dist/smoke-failure.png" >&2
    exit 1
}
# wait_for SECONDS COMMAND...: until the command succeeds.
wait_for() {
    local until=$((SECONDS + $1))
    shift
    until "$@" >/dev/null 2>&1; do
        [ "$SECONDS" -lt "$until" ] || return 1
        sleep 0.5
    done
}

unzip -q "$zip" -d "$work/unpacked"
app=$(find "$work/unpacked" -name tavo.exe -printf '%h\n' | head -1)
[ -n "$app" ] || fail "no tavo.exe in $zip"

Xvfb -displayfd 3 -screen 0 1280x900x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
wait_for 20 test -s "$work/display" || fail "Xvfb did not start"
export DISPLAY=:$(cat "$work/display")
openbox >"$work/openbox.log" 2>&1 &
openbox_pid=$!

export WINEPREFIX=$work/wine WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
mkdir -p "$WINEPREFIX"
wineserver -p
wine wineboot --init >/dev/null 2>&1
# Each DLL loads beside the programs, with every DLL it imports.
x86_64-w64-mingw32-gcc-posix -municode -O2 -o "$app/load_libraries.exe" packaging/windows/load_libraries.c
mapfile -t libraries < <(cd "$app" && find . -name '*.dll' -printf '%P\n' | LC_ALL=C sort)
(cd "$app" && wine load_libraries.exe "${libraries[@]//\//\\}") || fail "a DLL of the zip does not load (above)"
rm "$app/load_libraries.exe"
echo "Every DLL of the zip loads: ${libraries[*]}"

mkdir -p "$WINEPREFIX/drive_c/tavo-demo"
wine "$app/tavo-cli.exe" sample 'C:\tavo-demo\vehicles.bin' >/dev/null

(cd "$app" && TAVO_LANG=$language exec wine tavo.exe >"$work/tavo.log" 2>&1) &
wait_for 60 xdotool search --name "^$title\$" || fail "no window titled «$title»"
window=$(xdotool search --name "^$title\$" | head -1)
sleep 2
import -window "$window" "$work/before.png"

# The first menu of the bar, its first item.
xdotool mousemove --window "$window" 30 12 click 1
sleep 1
xdotool key Down Return
wait_for 30 xdotool search --name "^$dialog_title\$" || fail "the menu did not open the dialog «$dialog_title»"
sleep 1
xdotool type --delay 20 'C:\tavo-demo\vehicles.bin'
xdotool key Return
wait_for 30 sh -c "! xdotool search --name '^$dialog_title\$'" || fail "the file dialog stayed open"
sleep 2

[ "$(xdotool getwindowname "$window")" = "$title" ] || fail "the title is «$(xdotool getwindowname "$window")»"
# The page (the left part, below the menu) was empty; now it shows the first car.
import -window "$window" "$work/after.png"
size=$(identify -format '%w %h' "$work/after.png")
width=${size% *} height=${size#* }
page="$((width * 7 / 10))x$((height * 7 / 10))+0+$((height / 5))"
convert "$work/before.png" -crop "$page" "$work/before-page.png"
convert "$work/after.png" -crop "$page" "$work/after-page.png"
changed=$(compare -metric AE "$work/before-page.png" "$work/after-page.png" null: 2>&1 || true)
[ "${changed%%.*}" -gt 2000 ] 2>/dev/null || fail "the page did not fill in ($changed pixels changed)"

# A save dialog that proposes a Cyrillic name opens and closes, and the editor
# goes on: the chart's context menu (the chart is at the right, its upper half),
# its second item «Сохранить график как SVG…».
xdotool mousemove --window "$window" $((width * 80 / 100)) $((height * 25 / 100)) click 3
sleep 1
xdotool key Down Down Return
wait_for 30 xdotool search --name "^$save_title\$" || fail "the chart's menu did not open the dialog «$save_title»"
sleep 1
import -window root "$work/save-dialog.png"
xdotool key Escape
wait_for 30 sh -c "! xdotool search --name '^$save_title\$'" || fail "the dialog «$save_title» stayed open"
sleep 2
xdotool search --name "^$title\$" >/dev/null || fail "tavo.exe ended after the dialog «$save_title»: $(tail -5 "$work/tavo.log")"
echo "The save dialog «$save_title» proposing «$proposed» opened and closed; tavo.exe runs on"

mkdir -p "$(dirname "$screenshot")"
import -frame -window "$window" "$screenshot"
echo "Smoke test passed: «$title» under Wine, the demo database open; screenshot $screenshot"
