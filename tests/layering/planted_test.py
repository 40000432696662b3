#!/usr/bin/env python3
"""The layering check catches what it is there to catch: each violation is
planted in a temporary copy of the sources (or of the link table), never in
the tree, and the check must fail naming it; the untouched copy must pass.

usage: planted_test.py --source DIR --links FILE
"""
import argparse
import os
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
FOLDERS = ['base', 'app', 'panes', 'launch', 'editor', 'search', 'tools', 'archive', 'zip', 'setup']


def run_check(source, links):
    r = subprocess.run([sys.executable, os.path.join(HERE, 'check_layers.py'), '--source', source, '--links', links],
                       capture_output=True, text=True)
    return r.returncode, r.stdout + r.stderr


def first_source(folder):
    for dirpath, _, files in sorted(os.walk(folder)):
        for f in sorted(files):
            if f.endswith('.h'):
                return os.path.join(dirpath, f)
    raise SystemExit(f'no header in {folder}')


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('--source', required=True)
    parser.add_argument('--links', required=True)
    args = parser.parse_args()
    failures = []
    with tempfile.TemporaryDirectory(prefix='orvo-layers-') as tmp:
        tree = os.path.join(tmp, 'tree')
        for folder in FOLDERS:
            src = os.path.join(args.source, folder)
            if os.path.isdir(src):
                shutil.copytree(src, os.path.join(tree, folder))
        with open(args.links, encoding='utf-8') as f:
            links = f.read()

        code, out = run_check(tree, args.links)
        if code != 0:
            failures.append('the untouched copy fails:\n' + out)

        includes = [
            ('an application header in a pane core file', 'panes/core', '#include "app/ui/main.h"'),
            ('a Qt header in base', 'base', '#include <QString>'),
            ('a zip engine header in the setup core', 'setup/core', '#include "zip/OrvoUnZip.h"'),
            ('a pane widget header in the search engine', 'search', '#include "panes/ui/filepane.h"'),
        ]
        for name, folder, line in includes:
            path = first_source(os.path.join(tree, folder))
            with open(path, encoding='utf-8') as f:
                original = f.read()
            with open(path, 'w', encoding='utf-8') as f:
                f.write(original + '\n' + line + '\n')
            code, out = run_check(tree, args.links)
            rel = os.path.relpath(path, tree).replace(os.sep, '/')
            if code == 0 or rel not in out:
                failures.append(f'not caught: {name} ({rel})\n{out}')
            with open(path, 'w', encoding='utf-8') as f:
                f.write(original)

        planted_links = [
            ('Qt Widgets linked by a pure core', 'orvo_toolscore', 'Qt6::Widgets'),
            ('a core linking the application core', 'orvo_panescore', 'orvo_appcore'),
            ('the zip engine linking the pane widgets', 'orvo_zip', 'orvo_panes'),
        ]
        for name, target, lib in planted_links:
            lines = []
            for l in links.splitlines():
                if l.split('\t', 1)[0] == target:
                    l = l + ';' + lib
                lines.append(l)
            path = os.path.join(tmp, 'links.txt')
            with open(path, 'w', encoding='utf-8') as f:
                f.write('\n'.join(lines) + '\n')
            code, out = run_check(tree, path)
            if code == 0 or f'{target} links' not in out:
                failures.append(f'not caught: {name}\n{out}')

    for f in failures:
        print(f)
    if failures:
        return 1
    print('every planted violation was caught')
    return 0


if __name__ == '__main__':
    sys.exit(main())
