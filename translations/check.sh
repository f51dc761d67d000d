#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Fails when a .ts file lacks a text the sources mark, holds an unfinished
# entry or a translation without a place (%1) of its source: the marked texts
# are gathered into a copy of the files, which must then be complete.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
copy=$(mktemp -d)
trap 'rm -rf "$copy"' EXIT
cp "$here"/*.ts "$copy"/
"$here/update.sh" "$copy" 2>/dev/null
python3 "$here/ts_table.py" check "$copy"/*.ts
