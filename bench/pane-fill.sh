#!/usr/bin/env bash
# Time from navigation until a pane's list has finished filling (its status
# texts updated) for a folder of 100,000 files, against a plain directory pass
# that reads every entry's size, in one run; plus the longest time the window
# was blocked and the peak memory. QFileSystemModel + QTreeView is measured too,
# in a process of its own, for comparison. Last line: "ratio: X" (pane / plain).
set -euo pipefail
cd "$(dirname "$0")/.."
folder="${1:-${TMPDIR:-/tmp}/orvo-bench-100k}"
count=100000

source bench/common.sh
bin="$(bench_gui_build pane_fill_bench)/tests/panes/pane_fill_bench"

if [ "$(find "$folder" -maxdepth 1 -type f 2>/dev/null | wc -l)" -ne "$count" ]; then
  rm -rf "$folder"
  mkdir -p "$folder"
  python3 - "$folder" "$count" <<'PY'
import os, sys
folder, count = sys.argv[1], int(sys.argv[2])
exts = ["txt", "jpg", "dat", "cpp", "pdf"]
for i in range(count):
    with open(os.path.join(folder, f"file{i:06d}.{exts[i % len(exts)]}"), "wb") as f:
        f.write(b"x" * (i % 4096))
PY
fi

export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d)}"
chmod 700 "$XDG_RUNTIME_DIR"
echo "folder: $folder"
"$bin" qfsm "$folder" 2>/dev/null
"$bin" pane "$folder" 2>/dev/null
