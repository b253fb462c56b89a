#!/usr/bin/env python3
"""Fails when a source file includes from a layer above its own, when a layer includes a program's
files, or when a layer marked no-qt includes a Qt header. The layers come from docs/layers.txt.

Usage: check_layers.py SOURCE-ROOT
"""
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
SOURCE_SUFFIXES = ('.h', '.cpp')


def read_table(root):
    layers, no_qt, programs = [], set(), []
    with open(os.path.join(root, 'docs', 'layers.txt'), encoding='utf-8') as table:
        for line in table:
            words = line.split('#', 1)[0].split()
            if not words:
                continue
            if words[0] == 'programs':
                programs = words[1:]
                continue
            layers.append(words[0])
            if 'no-qt' in words[1:]:
                no_qt.add(words[0])
    return layers, no_qt, programs


def sources_of(root, folder):
    path = os.path.join(root, folder)
    if os.path.isfile(path):
        yield folder
        return
    for where, _, names in os.walk(path):
        for name in sorted(names):
            if name.endswith(SOURCE_SUFFIXES):
                yield os.path.relpath(os.path.join(where, name), root)


def faults_in(root, path, layer, rank, no_qt, programs):
    with open(os.path.join(root, path), encoding='utf-8', errors='replace') as source:
        for number, line in enumerate(source, 1):
            match = INCLUDE.match(line)
            if not match:
                continue
            kind, included = match.groups()
            where = f'{path}:{number}: {layer} includes {kind}{included}'
            if kind == '<':
                if layer in no_qt and re.match(r'Q[A-Za-z]*($|/|\.)', included):
                    yield f'{where}>, a Qt header, but {layer} is plain C++'
                continue
            top = included.split('/', 1)[0] if '/' in included else None
            if top in rank and rank[top] > rank[layer]:
                yield f'{where}", from {top}, a layer above it'
            elif top in programs:
                yield f'{where}", from {top}, which no layer may use'


def main():
    if len(sys.argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    root = sys.argv[1]
    layers, no_qt, programs = read_table(root)
    rank = {layer: index for index, layer in enumerate(layers)}
    faults, checked = [], 0
    for layer in layers:
        for path in sources_of(root, layer):
            checked += 1
            faults.extend(faults_in(root, path, layer, rank, no_qt, programs))
    for fault in faults:
        print(fault)
    print(f'{checked} files of {len(layers)} layers checked, {len(faults)} upward or forbidden includes')
    return 1 if faults or checked == 0 else 0


if __name__ == '__main__':
    sys.exit(main())
