#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Checks Qt Linguist .ts files and writes their translations as a C++ table.

    ts_table.py check FILE.ts...        every entry finished, every place kept
    ts_table.py table OUT.cpp NAME=FILE.ts...
    ts_table.py selftest                 the checker finds the faults of a sample
"""
import re
import sys
import xml.etree.ElementTree as ET

PLACE = re.compile(r"%(\d|n)")
FORMS = {"ru": 3, "en": 2}


def messages(path):
    root = ET.parse(path).getroot()
    language = (root.get("language") or "").split("_")[0]
    for context in root.iter("context"):
        name = context.findtext("name") or ""
        for message in context.iter("message"):
            source = message.findtext("source") or ""
            translation = message.find("translation")
            yield language, name, source, message.get("numerus") == "yes", translation


def forms_of(numerus, translation):
    if translation is None:
        return []
    if numerus:
        return [f.text or "" for f in translation.iter("numerusform")]
    return [translation.text or ""]


def problems(path):
    found = []
    for language, context, source, numerus, translation in messages(path):
        where = f"{path}: {context}: «{source}»"
        kind = None if translation is None else translation.get("type")
        if kind in ("vanished", "obsolete"):
            found.append(f"{where}: no longer in the sources")
            continue
        forms = forms_of(numerus, translation)
        if kind == "unfinished" or not forms or not all(forms):
            found.append(f"{where}: translation unfinished")
            continue
        if numerus and len(forms) != FORMS.get(language, len(forms)):
            found.append(f"{where}: {len(forms)} plural forms")
        wanted = set(PLACE.findall(source))
        for form in forms:
            lacking = wanted - set(PLACE.findall(form))
            if lacking:
                found.append(f"{where}: translation lacks " + ", ".join("%" + p for p in sorted(lacking)))
    return found


def literal(text):
    out = []
    for ch in text:
        if ch in '\\"':
            out.append("\\" + ch)
        elif ch == "\n":
            out.append("\\n")
        elif ord(ch) < 0x20:
            out.append(f"\\{ord(ch):03o}")
        else:
            out.append(ch)
    return '"' + "".join(out) + '"'


def table(out, pairs):
    lines = ["// Written by translations/ts_table.py from the .ts files; do not edit.",
             '#include "translations/translation_table.h"', "", "namespace tavo::translations {", ""]
    for pair in pairs:
        name, path = pair.split("=", 1)
        rows = []
        for _, context, source, numerus, translation in messages(path):
            forms = forms_of(numerus, translation)
            if translation is None or translation.get("type") or not forms or not all(forms):
                continue
            rows.append("    {" + literal(context) + ", " + literal(source) + ", {" +
                        ", ".join(literal(f) for f in forms) + "}},")
        lines.append(f"static const Entry {name}Entries[] = {{")
        lines += rows or ['    {"", "", {""}},']
        lines.append("};")
        lines.append(f"const Table {name}{{{name}Entries, {len(rows)}}};")
        lines.append("")
    lines.append("} // namespace tavo::translations")
    with open(out, "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + "\n")


SELF_TEST = """<?xml version="1.0" encoding="utf-8"?>
<TS version="2.1" language="en_US" sourcelanguage="ru_RU"><context><name>C</name>
<message><source>Файл %1 занят</source><translation>The file is busy</translation></message>
<message><source>новый</source><translation type="unfinished"></translation></message>
<message numerus="yes"><source>%n машин</source><translation><numerusform>%n car</numerusform></translation></message>
<message><source>готово %1</source><translation>done %1</translation></message>
</context></TS>
"""


def self_test():
    """The checker itself: each fault of the sample is found, the sound entry is not."""
    import os
    import tempfile
    with tempfile.TemporaryDirectory() as folder:
        path = os.path.join(folder, "sample.ts")
        with open(path, "w", encoding="utf-8") as f:
            f.write(SELF_TEST)
        found = problems(path)
    wanted = ["«Файл %1 занят»: translation lacks %1", "«новый»: translation unfinished", "«%n машин»: 1 plural forms"]
    missing = [w for w in wanted if not any(p.endswith(w) for p in found)]
    for w in missing:
        print("not found:", w)
    if len(found) != len(wanted):
        print("found:", found)
    return 1 if missing or len(found) != len(wanted) else 0


def main(argv):
    if argv == ["selftest"]:
        return self_test()
    if len(argv) >= 2 and argv[0] == "check":
        found = [p for path in argv[1:] for p in problems(path)]
        for p in found:
            print(p)
        return 1 if found else 0
    if len(argv) >= 3 and argv[0] == "table":
        table(argv[1], argv[2:])
        return 0
    print(__doc__, file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
