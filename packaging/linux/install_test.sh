#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The Linux install as the packages hold it: installs BUILD_DIR into a temporary
# folder with the prefix /usr and checks that it holds exactly the files of
# contents.txt with the modes of a package, that desktop-file-validate, appstreamcli, update-mime-database
# and man accept the desktop entry, the metainfo, the MIME type and the manual
# pages (each where its tool is installed), and that the bash completion offers
# every command and option that tavo-cli's help lists.
# Usage: install_test.sh BUILD_DIR PACKAGING_LINUX_DIR
set -euo pipefail
build=$1
here=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
root=$work/root
failures=0
fail() {
    echo "FAILED: $*" >&2
    failures=$((failures + 1))
}
# have TOOL: whether the tool is installed; says so when it is not.
have() {
    command -v "$1" >/dev/null && return 0
    echo "skipped: $1 is not installed"
    return 1
}

DESTDIR=$root cmake --install "$build" --prefix /usr >/dev/null
if ! diff -u "$here/contents.txt" <(cd "$root" && find . -type f -printf '/%P\n' | LC_ALL=C sort) >&2; then
    fail "the install holds other files than contents.txt lists"
fi
# The modes a package gives, whatever the umask of the build and the install:
# folders and programs rwxr-xr-x, the other files rw-r--r--.
modes=$(cd "$root" && find . -mindepth 1 \( -type d ! -perm 755 \) -printf '%m %P\n' -o \
    \( -type f ! -perm 644 ! -perm 755 \) -printf '%m %P\n')
[ -z "$modes" ] || fail "modes other than 755 and 644: $modes"
share=$root/usr/share

if have desktop-file-validate; then
    desktop-file-validate "$share/applications/tavo.desktop" >&2 || fail "desktop-file-validate tavo.desktop"
fi
grep -qx 'Exec=tavo %f' "$share/applications/tavo.desktop" || fail "the desktop entry does not pass the file to open"

metainfo=$(find "$share/metainfo" -name '*.metainfo.xml')
if have appstreamcli; then
    appstreamcli validate --no-net --explain "$metainfo" >&2 || fail "appstreamcli validate $(basename "$metainfo")"
fi
for screenshot in $(sed -n 's#.*<image>.*/\([^/]*\.png\)</image>.*#\1#p' "$metainfo"); do
    [ -f "$here/../../docs/$screenshot" ] || fail "the metainfo shows $screenshot, which docs/ does not have"
done

# The MIME database built from the package's XML alone knows .tavc and its icon.
if have update-mime-database; then
    mkdir -p "$work/mime/packages"
    cp "$share/mime/packages/tavo.xml" "$work/mime/packages/"
    XDG_DATA_HOME=$work update-mime-database "$work/mime" 2>"$work/mime.log" || fail "update-mime-database: $(cat "$work/mime.log")"
    [ ! -s "$work/mime.log" ] || fail "update-mime-database: $(cat "$work/mime.log")"
    grep -qx '50:application/x-tavo-characteristic:\*\.tavc' "$work/mime/globs2" || fail "*.tavc is not in the MIME globs"
    grep -qx 'application/x-tavo-characteristic:tavo' "$work/mime/icons" || fail "the .tavc type has not the icon tavo"
fi
grep -q 'MimeType=application/x-tavo-characteristic;' "$share/applications/tavo.desktop" ||
    fail "the desktop entry does not open .tavc files"

if have man; then
    for page in tavo tavo-cli; do
        warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$share/man/man1/$page.1.gz" 2>&1 >/dev/null)
        [ -z "$warnings" ] || fail "man $page: $warnings"
    done
fi

# complete WORDS...: what the completion offers for the last word, one a line.
cli=$build/cli/tavo-cli
complete_words() {
    bash -c '
        source /usr/share/bash-completion/bash_completion
        source "$1"
        shift
        COMP_WORDS=("$@")
        COMP_CWORD=$(($# - 1))
        COMP_LINE="$*"
        COMP_POINT=${#COMP_LINE}
        _tavo_cli tavo-cli "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
        printf "%s\n" "${COMPREPLY[@]}"
    ' complete "$share/bash-completion/completions/tavo-cli" "$@"
}
if [ -f /usr/share/bash-completion/bash_completion ]; then
    commands=$(TAVO_LANG=en "$cli" --help | sed -n '/^Subcommands:/,/^$/s/^  \([a-z][a-z0-9-]*\) .*/\1/p')
    [ -n "$commands" ] || fail "no commands in tavo-cli --help"
    offered=$(complete_words tavo-cli '')
    for command in $commands; do
        grep -qx -- "$command" <<<"$offered" || fail "the completion does not offer the command $command"
        options=$(TAVO_LANG=en "$cli" "$command" --help | sed -n '/^Options:/,/^$/p' | grep -o -- '--[a-z0-9-]*' | sort -u)
        offered_options=$(complete_words tavo-cli "$command" --)
        for option in $options; do
            grep -qx -- "$option" <<<"$offered_options" || fail "the completion does not offer $command $option"
        done
    done
    [ "$(complete_words tavo-cli dump vehicles.bin --format '' | sort | tr '\n' ' ')" = "csv json lines xlsx " ] ||
        fail "the completion does not offer csv, json, lines and xlsx after dump --format"
else
    echo "skipped: bash-completion is not installed"
fi

[ "$failures" -eq 0 ] || exit 1
echo "The install holds the files of contents.txt; its desktop entry, metainfo, MIME type, manual pages and completion are valid"
