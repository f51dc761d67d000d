#!/usr/bin/env bash
# Builds the Linux packages from a Release build (build-package):
# dist/tavo_3.0_amd64.deb, which depends on Debian's Qt 6 runtime packages, and
# dist/tavo-3.0-linux-x86_64.tar.gz. Install the .deb with
#   sudo apt install ./dist/tavo_3.0_amd64.deb
set -euo pipefail
source "$(dirname "$0")/../../scripts/common.sh"
cd "$TAVO_ROOT"

# dpkg-shlibdeps (dpkg-dev) and file find the libraries the programs link.
tavo_install_packages "${TAVO_PACKAGES[@]}" dpkg-dev file
tavo_build build-package -DCMAKE_BUILD_TYPE=Release -DTAVO_BUILD_TESTS=OFF -DCMAKE_INSTALL_PREFIX=/usr
(cd build-package && cpack)
