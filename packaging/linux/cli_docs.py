#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes tavo-cli's manual page and bash completion from the program's own help, so that both
list exactly the commands and options the built program has:
    cli_docs.py TAVO_CLI man TEMPLATE OUT DATE the page: TEMPLATE with @VERSION@, @DATE@, @COMMANDS@
    cli_docs.py TAVO_CLI completion OUT
The help is CLI11's, asked for in English as the page is: a description line, "Usage: ...", then
sections ("Options:", ...) whose entries start two spaces in, a name column and a description,
which may continue on lines indented further.
"""
import os
import re
import subprocess
import sys

# A value type CLI11 prints after an option's name: TEXT, INT, TEXT:{csv,json}, INT:INT in [...]
VALUE_TYPE = re.compile(r"^[A-Z]+(:.*)?$")
# The name a person gives the value of an option whose CLI11 type says only TEXT or INT.
VALUE_NAMES = {"TEXT": "FILE", "INT": "N"}


def run_help(program, *command):
    result = subprocess.run([program, *command, "--help"], capture_output=True, text=True,
                            env=dict(os.environ, LC_ALL="C.UTF-8", TAVO_LANG="en"), check=True)
    return result.stdout


class Entry:
    """One entry of a help section, "NAMES [TYPE] [REQUIRED] [Needs: ...] [Excludes: ...]  description":
    its spellings, CLI11's value type, the names it needs and excludes, and its description. The
    description may follow the tags after a single space where they fill CLI11's name column."""

    def __init__(self, line):
        words = line.split(" ")
        self.names = words[0].split(",")
        self.value = None
        self.required = False
        self.needs, self.excludes = [], []
        self.range = None
        i = 1
        if i < len(words) and VALUE_TYPE.match(words[i]) and words[i] not in ("REQUIRED",):
            self.value = words[i]
            i += 1
            if self.value.endswith(":INT") and words[i:i + 1] == ["in"]:  # INT:INT in [0 - 32767]
                start = i + 1
                while i < len(words) and not words[i].endswith("]"):
                    i += 1
                self.range = " ".join(words[start:i + 1]).strip("[]").split(" - ")
                i += 1
            if words[i:i + 1] == ["..."]:
                self.value += " ..."
                i += 1
        while i < len(words):
            if words[i] == "REQUIRED":
                self.required = True
                i += 1
            elif words[i] in ("Needs:", "Excludes:"):
                target = self.needs if words[i] == "Needs:" else self.excludes
                i += 1
                while i < len(words) and re.match(r"^(-[-\w]+|[A-Z][A-Z0-9|=.]*)$", words[i]):
                    target.append(words[i])
                    i += 1
            else:
                break
        self.description = " ".join(w for w in words[i:] if w).strip()

    def choices(self):
        found = re.search(r":\{([^}]*)\}", self.value or "")
        return found.group(1).split(",") if found else []

    def argument(self):
        """The value as a person writes it: FILE, N, csv|json; a positional's own name, with ... when repeated."""
        if self.value is None:
            return None
        if self.choices():
            return "|".join(self.choices())
        base = self.value.split(":")[0]
        return VALUE_NAMES.get(base, base)

    def man_head(self):
        """The bold tag line of the manual: the spellings, the value in italics."""
        if not self.names[0].startswith("-"):
            name = roff(self.names[0]) + (" ..." if (self.value or "").endswith("...") else "")
            return "\\fI" + name + "\\fR"
        head = ", ".join("\\fB" + roff(name) + "\\fR" for name in self.names)
        return head + (" \\fI" + roff(self.argument()) + "\\fR" if self.argument() else "")

    def man_description(self):
        notes = [self.description]
        if self.range:
            notes.append(f"from {self.range[0]} to {self.range[-1]}")
        if self.needs:
            notes.append("only with " + " and ".join(self.needs))
        if self.excludes:
            notes.append("not with " + " or ".join(self.excludes))
        return roff("; ".join(notes))


class Help:
    """One --help text: its description, usage, sections of entries and footer."""

    def __init__(self, text):
        lines = text.rstrip("\n").split("\n")
        self.description = lines[0].strip()
        self.usage = ""
        self.sections = {}
        self.footer = []
        section = None
        for line in lines[1:]:
            if line.startswith("Usage: "):
                self.usage = line[len("Usage: "):].strip()
            elif re.match(r"^\S[^:]*:$", line):
                section = self.sections.setdefault(line[:-1], [])
            elif line.startswith("    ") and section:
                section[-1].description = (section[-1].description + " " + line.strip()).strip()
            elif line.startswith("  ") and section is not None:
                section.append(Entry(line.strip()))
            elif line.strip():
                section = None
                self.footer.append(line.strip())


def commands_of(program):
    top = Help(run_help(program))
    commands = []
    for entry in top.sections.get("Subcommands", []):
        commands.append((entry.names[0], Help(run_help(program, entry.names[0]))))
    return top, commands


def roff(text):
    """Plain text as roff: backslashes, hyphens, a leading dot or quote, the arrow."""
    text = text.replace("\\", "\\e").replace("-", "\\-").replace("→", "\\(->")
    return "\\&" + text if text.startswith((".", "'")) else text


def man_commands(commands):
    out = []
    for name, help_ in commands:
        usage = help_.usage.removeprefix("tavo-cli ")
        out += [".SS \"" + roff(usage) + "\"", roff(help_.description)]
        for heading in ("Positionals", "Options"):
            for entry in help_.sections.get(heading, []):
                if "--help" in entry.names:
                    continue
                out += [".TP", entry.man_head(), entry.man_description()]
    return "\n".join(out)


def write_man(program, template, path, date):
    _, commands = commands_of(program)
    version = subprocess.run([program, "--version"], capture_output=True, text=True,
                             check=True).stdout.split()[-1]
    with open(template, encoding="utf-8") as f:
        page = f.read()
    page = page.replace("@VERSION@", version).replace("@DATE@", date)
    page = page.replace("@COMMANDS@", man_commands(commands))
    with open(path, "w", encoding="utf-8") as f:
        f.write(page)


def completion_case(commands, pick):
    lines = []
    for name, help_ in commands:
        for line in pick(name, help_.sections.get("Options", [])):
            lines.append("        " + line)
    return "\n".join(lines)


def write_completion(program, path):
    _, commands = commands_of(program)
    names = " ".join(name for name, _ in commands)

    def option_words(name, options):
        words = " ".join(spelling for option in options for spelling in option.names)
        yield f"{name}) options=\"{words}\" ;;"

    def option_values(name, options):
        for option in options:
            if not option.value:
                continue
            pattern = "|".join(f"{name}:{spelling}" for spelling in option.names)
            if option.choices():
                yield f"{pattern}) COMPREPLY=($(compgen -W \"{' '.join(option.choices())}\" -- \"$cur\")); return ;;"
            elif option.value.startswith("TEXT"):
                yield f"{pattern}) _filedir; return ;;"
            else:
                yield f"{pattern}) return ;;"

    script = f"""# bash completion for tavo-cli: its commands, their options and the values of those
# options. Generated from the program's help by packaging/linux/cli_docs.py.
_tavo_cli() {{
    local cur prev words cword split
    _init_completion -s || return

    local command= i
    for ((i = 1; i < cword; i++)); do
        case ${{words[i]}} in
        -*) ;;
        *) command=${{words[i]}}; break ;;
        esac
    done
    if [[ -z $command ]]; then
        COMPREPLY=($(compgen -W "{names} --help --version" -- "$cur"))
        return
    fi

    case $command:$prev in
{completion_case(commands, option_values)}
    esac
    $split && return

    local options=
    case $command in
{completion_case(commands, option_words)}
    esac
    if [[ $cur == -* ]]; then
        COMPREPLY=($(compgen -W "$options" -- "$cur"))
        return
    fi
    _filedir
}} &&
    complete -F _tavo_cli tavo-cli
"""
    with open(path, "w", encoding="utf-8") as f:
        f.write(script)


def main(argv):
    program, what = argv[1], argv[2]
    if what == "man":
        write_man(program, argv[3], argv[4], argv[5])
    elif what == "completion":
        write_completion(program, argv[3])
    else:
        sys.exit(f"cli_docs.py: unknown output {what}")


if __name__ == "__main__":
    main(sys.argv)
