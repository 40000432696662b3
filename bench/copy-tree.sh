#!/usr/bin/env bash
# Copying a tree of 10,000 small files and one 1 GiB file through Orvo's copy
# path (the file operations core a paste uses) against `cp -r`, in alternating
# rounds; then the same copy once through the panes' file commands in a window
# (offscreen), reporting the longest time its event loop was held up.
# Last line: "ratio: X" = Orvo's median / cp's median.
set -euo pipefail
cd "$(dirname "$0")/.."
. bench/common.sh
rounds="${ROUNDS:-5}"
work="${1:-${TMPDIR:-/tmp}/orvo-bench-copy}"

bin="$(bench_gui_build copy_tree_bench)/tests/panes/copy_tree_bench"

src="$work/src"
if [ ! -f "$work/.complete" ]; then
  rm -rf "$work"
  mkdir -p "$src"
  python3 - "$src" <<'PY'
import os, sys
src = sys.argv[1]
for d in range(100):
    folder = os.path.join(src, f"dir{d:03d}")
    os.makedirs(folder)
    for i in range(100):
        n = d * 100 + i
        with open(os.path.join(folder, f"file{n:05d}.dat"), "wb") as f:
            f.write(os.urandom(n % 8192))
PY
  head -c 1073741824 /dev/urandom > "$src/big.bin"
  touch "$work/.complete"
fi
echo "tree: $(find "$src" -type f | wc -l) files, $(du -sh "$src" | cut -f1)"

orvo=() peer=()
for ((r = 1; r <= rounds; r++)); do
  rm -rf "$work/dst-orvo" "$work/dst-cp"
  mkdir -p "$work/dst-orvo" "$work/dst-cp"
  sync
  orvo+=("$(elapsed "$bin" copy "$src" "$work/dst-orvo")")
  sync
  peer+=("$(elapsed cp -r "$src" "$work/dst-cp")")
  echo "round $r: orvo ${orvo[-1]} s, cp -r ${peer[-1]} s"
done
# The two copies hold the same bytes.
diff -r "$work/dst-orvo/src" "$work/dst-cp/src" >/dev/null && echo "copies identical"
rm -rf "$work/dst-orvo" "$work/dst-cp"

mkdir -p "$work/dst-window"
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d)}"
chmod 700 "$XDG_RUNTIME_DIR"
QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}" "$bin" window "$src" "$work/dst-window" 2>/dev/null
rm -rf "$work/dst-window"

report_ratio "orvo copy" orvo "cp -r" peer
