#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Finds Cyrillic string literals a translator cannot reach.

    scripts/check-marked-texts.py FOLDER...
    scripts/check-marked-texts.py selftest    the check finds the faults of a sample

Every C++ string literal holding a Cyrillic letter must be an argument of a
marking call: TAVO_TR, TAVO_TR_NOOP, tr, translate, QT_TR_NOOP or
QT_TRANSLATE_NOOP (the innermost parenthesis around it is that call's).
Texts no user reads as the program's words are allowed, by one of two rules:

  * a comment `// untranslated: WHY` on the line of the literal (or on the
    line of the statement's first literal, for a literal spanning lines);
  * the whole file listed in WHOLE_FILES below with the reason, for files
    that are tables of the game's own bytes or spellings.

Prints file:line: text for each literal found and exits 1 when there is one.
"""
import os
import re
import sys

MARKING = {"TAVO_TR", "TAVO_TR_NOOP", "tr", "translate", "QT_TR_NOOP", "QT_TRANSLATE_NOOP",
           "QT_TR_N_NOOP", "QT_TRANSLATE_N_NOOP"}

# Paths (from the repository's root) whose Cyrillic literals are data, not
# sentences of the program.
WHOLE_FILES = {
    # The demo database's own contents: car names and file names as a mod would
    # hold them, written into the file, not said to the user.
    "cli/commands/sample_database.cpp": "the contents of the demo file",
}

CYRILLIC = re.compile(r"[\u0400-\u04FF]")
UNTRANSLATED = re.compile(r"//.*\buntranslated:\s*\S")
IDENT = re.compile(r"[A-Za-z_][A-Za-z0-9_:]*$")


def literals(text):
    """(line, literal text, innermost call name or None) of each string literal."""
    stack = []
    i, line, n = 0, 1, len(text)
    while i < n:
        ch = text[i]
        if ch == "\n":
            line += 1
            i += 1
        elif text.startswith("//", i):
            end = text.find("\n", i)
            i = n if end < 0 else end
        elif text.startswith("/*", i):
            end = text.find("*/", i + 2)
            end = n if end < 0 else end + 2
            line += text.count("\n", i, end)
            i = end
        elif ch == "'" and not (i > 0 and text[i - 1].isalnum()):
            j = i + 1
            while j < n and text[j] != "'":
                j += 2 if text[j] == "\\" else 1
            i = j + 1
        elif ch == '"':
            start_line = line
            raw = i > 0 and text[i - 1] == "R"
            if raw:
                open_at = text.find("(", i)
                delimiter = ")" + text[i + 1:open_at] + '"'
                end = text.find(delimiter, open_at)
                end = n if end < 0 else end + len(delimiter)
            else:
                end = i + 1
                while end < n and text[end] != '"' and text[end] != "\n":
                    end += 2 if text[end] == "\\" else 1
                end += 1
            body = text[i:end]
            line += body.count("\n")
            yield start_line, body, stack[-1] if stack else None
            i = end
        elif ch in "([{":
            name = None
            if ch == "(":
                before = IDENT.search(text[max(0, i - 64):i].rstrip())
                name = before.group(0).split("::")[-1] if before else None
            stack.append(name)
            i += 1
        elif ch in ")]}":
            if stack:
                stack.pop()
            i += 1
        else:
            i += 1


def problems(root, path):
    relative = os.path.relpath(path, root).replace(os.sep, "/")
    if relative in WHOLE_FILES:
        return []
    with open(path, encoding="utf-8") as f:
        text = f.read()
    lines = text.split("\n")
    found = []
    for line, body, call in literals(text):
        if not CYRILLIC.search(body) or call in MARKING:
            continue
        if UNTRANSLATED.search(lines[line - 1]):
            continue
        found.append(f"{relative}:{line}: {body[:70]}")
    return found


def gathered(root, folders):
    found = []
    for folder in folders:
        for where, _, files in sorted(os.walk(os.path.join(root, folder))):
            for name in sorted(files):
                if name.endswith((".h", ".cpp")):
                    found += problems(root, os.path.join(where, name))
    return found


SELF_TEST = r'''const char* a = "Привет";
const char* b = TAVO_TR("C", "Привет");
std::string c = Filled(TAVO_TR("C", "Привет %1"), {"мир"});
const char* d = "мир";  // untranslated: a sample of the game's bytes
const char* e = QCoreApplication::translate("C", "очень "
                                                 "длинный");
std::string f = R"(сырой "текст")";
int g = 1'000; const char* h = "ещё";
/* "в комментарии" */
// "в комментарии"
const char* i = "plain ASCII";
'''


def self_test():
    """The check itself: each unmarked literal of the sample is found, nothing else."""
    import tempfile
    with tempfile.TemporaryDirectory() as root:
        os.makedirs(os.path.join(root, "core"))
        with open(os.path.join(root, "core", "sample.cpp"), "w", encoding="utf-8") as f:
            f.write(SELF_TEST)
        found = [p.split(": ", 1)[0] for p in gathered(root, ["core"])]
    wanted = ["core/sample.cpp:1", "core/sample.cpp:3", "core/sample.cpp:7", "core/sample.cpp:8"]
    if found != wanted:
        print("found:", found, "wanted:", wanted)
        return 1
    return 0


def main(folders):
    if folders == ["selftest"]:
        return self_test()
    if not folders:
        print(__doc__, file=sys.stderr)
        return 2
    root = os.path.abspath(os.path.join(os.path.dirname(__file__), ".."))
    found = gathered(root, folders)
    for problem in found:
        print(problem)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
