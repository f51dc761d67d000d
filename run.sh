#!/usr/bin/env bash
# Installs what is missing, builds and starts the editor.
set -euo pipefail
source "$(dirname "$0")/scripts/common.sh"
cd "$TAVO_ROOT"

tavo_install_packages
tavo_build build

if [ -x build/app/tavo ]; then
    exec build/app/tavo "$@"
fi
echo "Built: $(ls build/cli/tavo-cli 2>/dev/null || echo 'the core library')"
