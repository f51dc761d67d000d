#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The notices of the third-party code that a Qt build compiled in, for the zip's licences:
    qt_notices.py SOURCE_DIR BUILD_DIR > notices.txt
Qt describes each piece of third-party code in a qt_attribution.json beside it (its name,
version, licence, copyright and licence file, and the files or folder it covers). A piece
counts when the build read one of its files: every source and header that Ninja recorded as a
dependency of an object (ninja -t deps), so a feature the build left out leaves its notice out.
"""
import json
import os
import subprocess
import sys


def files_read(build):
    deps = subprocess.run(["ninja", "-C", build, "-t", "deps"], capture_output=True, text=True,
                          check=True).stdout
    read = set()
    for line in deps.splitlines():
        if line.startswith(" ") and line.strip():
            read.add(os.path.realpath(os.path.join(build, line.strip())))
    return read


def attributions(source):
    """Each entry of every qt_attribution.json under SOURCE, with the folder of its file."""
    for folder, _, names in os.walk(source):
        if "qt_attribution.json" not in names:
            continue
        with open(os.path.join(folder, "qt_attribution.json"), encoding="utf-8") as f:
            # Qt's files hold line breaks inside strings; a repeated key keeps its last value.
            data = json.loads(f.read(), strict=False)
        for entry in data if isinstance(data, list) else [data]:
            yield os.path.realpath(folder), entry


def covers(folder, entry, read):
    """Whether the build read a file of the entry: its Files, else its Path, else its folder."""
    if entry.get("Files"):
        return any(os.path.join(folder, name) in read for name in entry["Files"].split())
    prefix = os.path.join(folder, entry["Path"]) if entry.get("Path") else folder
    return any(path == prefix or path.startswith(prefix + os.sep) for path in read)


def licence_texts(folder, entry):
    names = entry.get("LicenseFiles") or entry.get("LicenseFile", "").split()
    for name in names:
        path = os.path.join(folder, name)
        if os.path.isfile(path):
            with open(path, encoding="utf-8", errors="replace") as f:
                yield f.read().strip()


def main(source, build):
    read = files_read(build)
    used = [(folder, entry) for folder, entry in attributions(source)
            if "/tests/" not in folder + "/" and covers(folder, entry, read)]
    used.sort(key=lambda item: item[1].get("Name", "").lower())
    for folder, entry in used:
        title = entry.get("Name", entry.get("Id", "?"))
        if entry.get("Version"):
            title += " " + entry["Version"]
        print("=" * 78)
        print(title)
        for key in ("QtUsage", "Homepage", "License", "Copyright"):
            if entry.get(key):
                print(f"{key}: {entry[key].strip()}")
        for text in licence_texts(folder, entry):
            print()
            print(text)
        print()


if __name__ == "__main__":
    main(os.path.realpath(sys.argv[1]), sys.argv[2])
