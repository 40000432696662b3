#!/usr/bin/env bash
# Opening a 100 MB text file (1.2 million lines) in the Text Editor page until
# the first screen is painted, then scrolling to its end, with the peak memory
# and the longest time the window did not answer; against `wc -l` of the same
# file for the cost of reading it. Orvo and wc run alternately, several rounds,
# each Orvo run in a fresh process; QPlainTextEdit is measured once for
# comparison. Targets: first paint within 1 s, scroll to the end within
# 200 ms, memory at most three times the file. Last line: "ratio: X"
# (Orvo's first paint / wc -l).
set -euo pipefail
cd "$(dirname "$0")/.."
source bench/common.sh
rounds="${ROUNDS:-5}"
file="${1:-${TMPDIR:-/tmp}/orvo-bench-editor-100mb.txt}"

bin="$(bench_gui_build editor_open_bench)/tests/editor/editor_open_bench"

if [ ! -f "$file" ] || [ "$(stat -c %s "$file")" -lt 100000000 ]; then
  python3 - "$file" <<'PY'
import random, sys
rng = random.Random(7)
words = ("alpha beta gamma delta epsilon zeta eta theta iota kappa lambda mu nu xi omicron pi rho "
         "sigma tau upsilon phi chi psi omega file manager editor line text").split()
with open(sys.argv[1], "w") as f:
    for _ in range(1_200_000):
        parts, n, target = [], 0, rng.randint(60, 110)
        while n < target:
            w = rng.choice(words)
            parts.append(w)
            n += len(w) + 1
        f.write(" ".join(parts) + "\n")
PY
fi
size=$(stat -c %s "$file")
echo "file: $file ($((size / 1000000)) MB, $(wc -l < "$file") lines)"

export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d)}"
chmod 700 "$XDG_RUNTIME_DIR"
cat "$file" > /dev/null  # both read it from the page cache

read -r _ qp_first _ qp_end _ qp_kb _ qp_freeze < <("$bin" qplaintextedit "$file" 2>/dev/null)
printf 'QPlainTextEdit: first paint %.3f s, scroll to end %.3f s, peak %d MB\n' "$qp_first" "$qp_end" $((qp_kb / 1024))

orvo=() ends=() peaks=() freezes=() wc=()
for _ in $(seq "$rounds"); do
  read -r _ first _ end _ kb _ freeze < <("$bin" page "$file" 2>/dev/null)
  orvo+=("$first") ends+=("$end") peaks+=("$kb") freezes+=("$freeze")
  wc+=("$(elapsed wc -l "$file")")
done
peak=$(median "${peaks[@]}")
printf 'Orvo scroll to end (median): %.3f s\n' "$(median "${ends[@]}")"
printf 'Orvo peak memory (median): %d MB, %.2f x the file\n' $((${peak%.*} / 1024)) \
  "$(awk -v k="$peak" -v s="$size" 'BEGIN { print k * 1024 / s }')"
printf 'Orvo longest wait of the window (median): %d ms\n' "$(median "${freezes[@]}")"
report_ratio "Orvo first paint" orvo "wc -l" wc
