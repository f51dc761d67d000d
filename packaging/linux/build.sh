#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Linux packages from a Release build (build-package) with Debian's
# build flags: dist/tavo_3.0_amd64.deb, which depends on Debian's Qt 6 runtime
# packages, and dist/tavo-3.0-linux-x86_64.tar.gz; then checks the .deb's
# contents, runs lintian on it (its findings are printed here) and writes
# dist/SHA256SUMS. Two runs on one commit give the same bytes. Install the .deb
# with
#   sudo apt install ./dist/tavo_3.0_amd64.deb
# The maintainer the packages name: TAVO_PACKAGE_MAINTAINER="Name <address>"
# in the environment (else the placeholder of packaging/linux/CMakeLists.txt).
set -euo pipefail
source "$(dirname "$0")/../../scripts/common.sh"
cd "$TAVO_ROOT"

tavo_install_packages "${TAVO_PACKAGES[@]}" "${TAVO_LINUX_PACKAGE_PACKAGES[@]}"

# Every time stamp the packages hold is the commit's: the files in the
# archives, the archives themselves.
SOURCE_DATE_EPOCH=$(tavo_source_date_epoch)
export SOURCE_DATE_EPOCH
# The flags of a Debian package build, with every hardening feature: the stack
# protector, _FORTIFY_SOURCE, format checks, full RELRO and immediate binding.
# CMake reads no CPPFLAGS, so they go with the compiler's flags.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cxxflags="$(dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS)"
ldflags=$(dpkg-buildflags --get LDFLAGS)
tavo_build_folder_for_epoch build-package
# The maintainer of this run, or the default: never one an earlier run left in the cache.
maintainer=(-UTAVO_PACKAGE_MAINTAINER)
[ -z "${TAVO_PACKAGE_MAINTAINER:-}" ] || maintainer=(-DTAVO_PACKAGE_MAINTAINER="$TAVO_PACKAGE_MAINTAINER")
tavo_build build-package -DCMAKE_BUILD_TYPE=Release -DTAVO_BUILD_TESTS=OFF -DCMAKE_INSTALL_PREFIX=/usr \
    -DCMAKE_CXX_FLAGS="$cxxflags" -DCMAKE_EXE_LINKER_FLAGS="$ldflags" "${maintainer[@]}"
(cd build-package && cpack)

version=$(tavo_version)
deb=dist/tavo_${version}_amd64.deb
tarball=dist/tavo-$version-linux-x86_64.tar.gz

echo "== Contents of $deb"
expected=$TAVO_ROOT/packaging/linux/contents.txt
if ! diff -u "$expected" <(dpkg-deb --fsys-tarfile "$deb" | tar -t | sed -n 's#^\./#/#; /[^/]$/p' | LC_ALL=C sort); then
    echo "The .deb holds other files than packaging/linux/contents.txt lists (above)" >&2
    exit 1
fi
echo "the files of packaging/linux/contents.txt"
dpkg-deb --field "$deb" Package Version Section Maintainer Depends Recommends

echo "== lintian $deb"
report=$(lintian --display-info --pedantic "$deb" 2>&1) || true
echo "${report:-no findings}"
# Every finding fails the build but the placeholder maintainer's.
if grep '^[EWIPX]: ' <<<"$report" | grep -qv ' bogus-mail-host'; then
    echo "lintian finds more than the placeholder maintainer's bogus-mail-host (above)" >&2
    exit 1
fi

echo "== Contents of $tarball"
top=tavo-$version-linux-x86_64
if ! diff -u <({ sed "s#^/usr#$top#" "$expected"; printf '%s\n' "$top/LICENSE" "$top/README.txt"; } | LC_ALL=C sort) \
    <(tar -tzf "$tarball" | sed -n '/[^/]$/p' | LC_ALL=C sort); then
    echo "The .tar.gz holds other files than packaging/linux/contents.txt lists, with README.txt and LICENSE (above)" >&2
    exit 1
fi
echo "the files of packaging/linux/contents.txt, README.txt and LICENSE"

# The programs of both packages are stripped, and every entry has the mode a
# package gives it whatever the umask of the build: rwxr-xr-x for folders and
# programs, rw-r--r-- for the other files.
check_archive() {
    local name=$1 listing=$2 unpacked=$3
    local modes
    modes=$(awk '$1 !~ /^(drwxr-xr-x|-rwxr-xr-x|-rw-r--r--|lrwxrwxrwx)$/' "$listing")
    if [ -n "$modes" ]; then
        echo "$name holds entries of other modes:" >&2
        echo "$modes" >&2
        exit 1
    fi
    for program in "$unpacked"/*/bin/* "$unpacked"/*/*/bin/*; do
        [ -f "$program" ] || continue
        if ! file "$program" | grep -q ', stripped'; then
            echo "$name: $(file "$program") is not stripped" >&2
            exit 1
        fi
    done
}
unpacked=$(mktemp -d)
trap 'rm -rf "$unpacked"' EXIT
mkdir "$unpacked/deb" "$unpacked/tar"
dpkg-deb --fsys-tarfile "$deb" | tar -tv >"$unpacked/deb.list"
dpkg-deb -x "$deb" "$unpacked/deb"
check_archive "$deb" "$unpacked/deb.list" "$unpacked/deb"
tar -tvzf "$tarball" >"$unpacked/tar.list"
tar -xzf "$tarball" -C "$unpacked/tar"
check_archive "$tarball" "$unpacked/tar.list" "$unpacked/tar"
echo "the programs are stripped, the modes rwxr-xr-x and rw-r--r--"

tavo_checksums
