#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, builds, makes a demo database and starts the editor.
set -euo pipefail
source "$(dirname "$0")/scripts/common.sh"
cd "$TAVO_ROOT"

tavo_install_packages
tavo_build build

demo=build/demo/vehicles.bin
if [ ! -e "$demo" ]; then
    build/cli/tavo-cli sample "$demo" >/dev/null
fi
echo "Demo database: $TAVO_ROOT/$demo (open it with Открыть → Файл vehicles.bin)"

exec build/app/tavo "$@"
