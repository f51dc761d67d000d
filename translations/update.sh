#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Gathers the marked texts of the core, the workbooks and tavo-cli, and apart
# from them the window's (ui/ and app/, marked with Qt's tr()), into the .ts files:
# translations/update.sh [FOLDER] writes the files of FOLDER (default: this
# folder), so that a test can gather into a copy.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(dirname "$here")
out=${1:-$here}
lupdate=${LUPDATE:-/usr/lib/qt6/bin/lupdate}
marks=(-locations none -no-obsolete -extensions cpp,h
       -tr-function-alias "translate+=TAVO_TR,QT_TRANSLATE_NOOP+=TAVO_TR_NOOP")
cd "$root"
"$lupdate" -silent "${marks[@]}" core workbook cli -ts "$out/tavo_en.ts"
# Russian is the source language: its file holds only the plural forms.
"$lupdate" -silent -pluralonly "${marks[@]}" core workbook cli -ts "$out/tavo_ru.ts"
# The window's texts, in files of their own: the window loads them as .qm
# files through Qt, the core and tavo-cli the others through their table.
# -I . lets lupdate follow the includes to each class, so that a tr() has the
# context Qt gives it at run time (tavo::ui::Form1).
window=(-locations none -no-obsolete -extensions cpp,h -I .)
"$lupdate" -silent "${window[@]}" -source-language ru_RU -target-language en_US ui app -ts "$out/tavo_window_en.ts"
"$lupdate" -silent -pluralonly "${window[@]}" -source-language ru_RU -target-language ru_RU ui app \
    -ts "$out/tavo_window_ru.ts"
