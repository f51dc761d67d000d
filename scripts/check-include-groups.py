#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Checks the folders of core/, workbook/, ui/ and cli/ against each other:
core/ includes nothing outside core/, workbook/ nothing but core/, and the
include graph between the folders (core/io, ui/chart, workbook, …) has no
cycle. Each folder is also a namespace: a file declares its names in the
inline namespace of its folder (core/io/ in tavo::io, ui/page/ in
tavo::ui::page, cli/reports/ in tavo::cli::reports, workbook/ in
tavo::workbook), and opens another folder's namespace only to declare a class
ahead of its header (shared internals go in tavo::detail). Prints what is
wrong, if anything, and exits 1."""
import os
import re
import sys

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), '..'))
TOPS = ('core', 'workbook', 'ui', 'cli')
# Tops that are one group of their own, without folders inside.
FLAT = ('workbook',)
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.M)


def group_of(path):
    parts = path.split('/')
    if parts[0] in FLAT and len(parts) >= 2:
        return parts[0]
    if parts[0] not in TOPS or len(parts) < 3:
        return None
    return parts[0] + '/' + parts[1]


def sources():
    """(path from the root, group, text) of each source file of a group."""
    for top in TOPS:
        for folder, _, files in os.walk(os.path.join(ROOT, top)):
            for name in files:
                if not name.endswith(('.h', '.cpp')):
                    continue
                path = os.path.relpath(os.path.join(folder, name), ROOT)
                group = group_of(path)
                if group is not None:
                    yield path, group, open(os.path.join(ROOT, path), encoding='utf-8').read()


def graph():
    edges = {}
    for path, source, text in sources():
        for included in INCLUDE.findall(text):
            target = group_of(included)
            if target and target != source:
                edges.setdefault(source, {}).setdefault(target, path)
    return edges


PROGRAM_NAMESPACE = re.compile(r'^namespace (tavo(?:::ui|::cli)?) \{\n(?:inline namespace (\w+) \{\n)?', re.M)
FOLDER_BLOCK = re.compile(r'^inline namespace (\w+) \{\n(.*?)^\} // namespace \1\n', re.M | re.S)
FORWARD = re.compile(r'^(?:class|struct|enum class) \w+(?: : [\w:]+)?;$')


def namespace_faults():
    faults = []
    for path, group, text in sources():
        own = group.split('/')[-1]
        for m in PROGRAM_NAMESPACE.finditer(text):
            if m.group(2) is None:
                faults.append(f'{path}: {m.group(1)} opened outside a folder namespace')
        for m in FOLDER_BLOCK.finditer(text):
            if m.group(1) == own:
                continue
            body = [line for line in m.group(2).splitlines() if line.strip() and not line.startswith('//')]
            if not all(FORWARD.match(line) for line in body):
                faults.append(f'{path}: declares more than classes ahead in the namespace of {m.group(1)}/')
    return faults


def main():
    edges = graph()
    # What each top may include besides its own folders.
    allowed = {'core': ('core/',), 'workbook': ('core/', 'workbook')}
    wrong = [f'{path} includes {target}' for source, targets in edges.items()
             for top in [source.split('/')[0]] if top in allowed
             for target, path in targets.items() if not target.startswith(allowed[top])]
    state, stack = {}, []

    def visit(node):
        state[node] = 'open'
        stack.append(node)
        for target in sorted(edges.get(node, {})):
            if state.get(target) == 'open':
                cycle = stack[stack.index(target):] + [target]
                wrong.append('cycle: ' + ' -> '.join(cycle) + f' (first: {edges[node][target]})')
            elif target not in state:
                visit(target)
        stack.pop()
        state[node] = 'done'

    for node in sorted(edges):
        if node not in state:
            visit(node)
    wrong += namespace_faults()
    for line in wrong:
        print(line)
    return 1 if wrong else 0


sys.exit(main())
