#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Gathers the marked texts of the core, the workbooks and tavo-cli into the .ts files:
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
