#!/usr/bin/env python3
"""Checks that every module keeps to its layer.

A module may include and link only the modules below it (the table below);
the pure libraries include no Qt header and link no Qt library. Source files
are assigned to modules by folder; targets by name.

usage: check_layers.py --source DIR --links FILE
Exit status 1 with one line per violation, 0 when the tree keeps its layers.
"""
import argparse
import os
import re
import sys

# module: (folders, pure, modules it builds on directly)
MODULES = {
    'orvo_base': (['base/'], True, []),
    'orvo_baseqt': (['base/qt/'], False, ['orvo_base']),
    'orvo_zip': (['zip/'], True, ['orvo_base']),
    'orvo-zip': (['zip/cli/', 'zip/write/cli/'], True, ['orvo_zip']),
    'orvo_zip_fuzz': (['zip/fuzz/'], True, ['orvo_zip']),
    'orvo_search': (['search/'], True, ['orvo_base']),
    'orvo-find': (['search/tools/'], True, ['orvo_search']),
    # The settings model holds every subsystem's settings struct.
    'orvo_appcore': (['app/core/'], True, ['orvo_base', 'orvo_panescore', 'orvo_launchcore', 'orvo_editorcore',
                                           'orvo_toolscore', 'orvo_archivecore', 'orvo_search']),
    'orvo_panescore': (['panes/core/'], True, ['orvo_base']),
    'orvo_launchcore': (['launch/core/'], True, ['orvo_base']),
    'orvo_editorcore': (['editor/core/'], True, ['orvo_base']),
    'orvo_hexcore': (['editor/hex/core/'], True, ['orvo_base']),
    'orvo_toolscore': (['tools/core/'], True, ['orvo_base']),
    'orvo_archivecore': (['archive/core/'], True, ['orvo_base']),
    'orvo-unpack': (['archive/cli/'], True, ['orvo_archivecore']),
    'setup_core': (['setup/core/'], True, ['orvo_base']),
    'mkpackage': (['setup/tools/'], True, ['setup_core']),
    'orvo_tools': (['tools/'], False, ['orvo_toolscore', 'orvo_appcore', 'orvo_baseqt']),
    'orvo_panes': (['panes/'], False, ['orvo_panescore', 'orvo_tools', 'orvo_zip', 'orvo_baseqt']),
    'orvo_launch': (['launch/'], False, ['orvo_launchcore', 'orvo_panes']),
    'orvo_editor': (['editor/'], False, ['orvo_editorcore', 'orvo_baseqt']),
    'orvo_hexview': (['editor/hex/'], False, ['orvo_hexcore', 'orvo_tools', 'orvo_baseqt']),
    'orvo_searchui': (['search/ui/'], False, ['orvo_search', 'orvo_panes', 'orvo_tools', 'orvo_baseqt']),
    'orvo_archive': (['archive/'], False, ['orvo_zip', 'orvo_archivecore', 'orvo_panes', 'orvo_tools', 'orvo_baseqt']),
    'orvo_appui': (['app/'], False, ['orvo_appcore', 'orvo_tools', 'orvo_searchui', 'orvo_panes', 'orvo_launch',
                                     'orvo_editor', 'orvo_hexview', 'orvo_archive', 'orvo_baseqt']),
    'setup_ui': (['setup/'], False, ['setup_core', 'orvo_baseqt']),
}

# Qt libraries a module that is not pure may still not link.
QT_FORBIDDEN = {'orvo_baseqt': re.compile(r'^Qt6::(Widgets|Gui)$')}

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]', re.M)
QT_HEADER = re.compile(r'^(Q[A-Za-z0-9_]*|Qt[A-Za-z0-9_]*/.*|q[a-z0-9_]+\.h)$')
SOURCE_SUFFIXES = ('.h', '.hpp', '.cpp', '.cc')


def below(module):
    """The module itself and every module it may use, directly or not."""
    seen, todo = {module}, [module]
    while todo:
        for dep in MODULES[todo.pop()][2]:
            if dep not in seen:
                seen.add(dep)
                todo.append(dep)
    return seen


def module_of(relpath):
    best, best_len = None, -1
    for name, (folders, _, _) in MODULES.items():
        for folder in folders:
            if relpath.startswith(folder) and len(folder) > best_len:
                best, best_len = name, len(folder)
    return best


def check_includes(source):
    problems = []
    for name, (folders, _, _) in MODULES.items():
        for folder in folders:
            top = os.path.join(source, folder)
            if not os.path.isdir(top):
                continue
            for dirpath, _, files in os.walk(top):
                for f in files:
                    if not f.endswith(SOURCE_SUFFIXES):
                        continue
                    path = os.path.join(dirpath, f)
                    rel = os.path.relpath(path, source).replace(os.sep, '/')
                    owner = module_of(rel)
                    if owner != name:
                        continue  # a deeper folder's module checks it
                    problems += check_file(path, rel, owner)
    return problems


def check_file(path, rel, owner):
    problems = []
    allowed = below(owner)
    pure = MODULES[owner][1]
    with open(path, encoding='utf-8', errors='replace') as f:
        text = f.read()
    for m in INCLUDE.finditer(text):
        kind, header = m.group(1), m.group(2)
        line = text.count('\n', 0, m.start()) + 1
        if kind == '<':
            if pure and QT_HEADER.match(header):
                problems.append(f'{rel}:{line}: {owner} is pure but includes the Qt header <{header}>')
            continue
        target = module_of(header)
        if target is None or target in allowed:
            continue
        problems.append(f'{rel}:{line}: {owner} includes "{header}" of {target}, which is not below it')
    return problems


def read_links(path):
    links = {}
    with open(path, encoding='utf-8') as f:
        for line in f:
            line = line.rstrip('\n')
            if not line:
                continue
            target, _, libs = line.partition('\t')
            names = []
            for item in libs.split(';'):
                item = item.strip()
                m = re.fullmatch(r'\$<LINK_ONLY:(.+)>', item)
                if m:
                    item = m.group(1)
                if not item or item.startswith(('$<', '::@', '-')):
                    continue
                names.append(item)
            links[target] = names
    return links


def check_links(links):
    problems = []
    for target, (_, pure, _) in MODULES.items():
        if target not in links:
            continue
        allowed = below(target)
        seen, todo = set(), list(links[target])
        while todo:
            lib = todo.pop()
            if lib in seen:
                continue
            seen.add(lib)
            if lib in MODULES and lib not in allowed:
                problems.append(f'{target} links {lib}, which is not below it')
            if lib.startswith('Qt6::') and (pure or (target in QT_FORBIDDEN and QT_FORBIDDEN[target].match(lib))):
                problems.append(f'{target} links {lib}' + (', but it is pure' if pure else ''))
            todo += links.get(lib, [])
    return problems


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('--source', required=True)
    parser.add_argument('--links', required=True)
    args = parser.parse_args()
    problems = check_includes(args.source) + check_links(read_links(args.links))
    for p in problems:
        print(p)
    if problems:
        print(f'{len(problems)} layering violation(s)')
        return 1
    print('every module keeps to its layer')
    return 0


if __name__ == '__main__':
    sys.exit(main())
