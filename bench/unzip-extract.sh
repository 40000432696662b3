#!/usr/bin/env bash
# Extraction speed of orvo-zip against Info-ZIP unzip on one archive.
# Builds a ~200 MB mixed corpus (text, program binaries, random data), zips it
# with `zip -6`, then extracts it alternately with `orvo-zip extract` and
# `unzip -o -q` and prints the median times. The last line is
# "ratio: X" = orvo-zip median / unzip median (lower is better; 1.0 = same).
# Usage: bench/unzip-extract.sh [rounds (default 5)] [corpus MB (default 200)]
set -euo pipefail
rounds="${1:-5}"
corpusMb="${2:-200}"
cd "$(dirname "$0")/.."
root="$PWD"
bash scripts/install-deps.sh test
source "$root/bench/common.sh"
build="$(bench_build orvo-zip)"
orvozip="$build/zip/orvo-zip"

work="$(mktemp -d "${TMPDIR:-/tmp}/orvo-bench.XXXXXX")"
trap 'rm -rf "$work"' EXIT
corpus="$work/corpus"
mkdir -p "$corpus/text" "$corpus/bin" "$corpus/random"

# A third each: generated text, copies of installed binaries, random bytes.
third=$(( corpusMb * 1024 * 1024 / 3 ))
python3 - "$corpus/text" "$third" <<'PY'
import os, random, sys
folder, budget = sys.argv[1], int(sys.argv[2])
rng = random.Random(42)
words = [''.join(rng.choice('abcdefghijklmnopqrstuvwxyz') for _ in range(rng.randint(2, 10))) for _ in range(5000)]
n = 0
while budget > 0:
    size = min(budget, rng.choice([2000, 20000, 200000, 2000000]))
    lines, total = [], 0
    while total < size:
        line = ' '.join(rng.choice(words) for _ in range(rng.randint(3, 14))) + '\n'
        lines.append(line)
        total += len(line)
    with open(os.path.join(folder, f'doc{n:05d}.txt'), 'w') as f:
        f.write(''.join(lines))
    budget -= total
    n += 1
PY
copied=0
while IFS= read -r -d '' f; do
  size=$(stat -c %s "$f")
  [ "$size" -gt 0 ] || continue
  cp "$f" "$corpus/bin/$(basename "$f").$copied"
  copied=$(( copied + size ))
  [ "$copied" -lt "$third" ] || break
done < <(find /usr/bin /usr/lib/x86_64-linux-gnu -maxdepth 1 -type f -size +20k -print0 | sort -z)
left=$third; i=0
while [ "$left" -gt 0 ]; do
  chunk=$(( left < 8388608 ? left : 8388608 ))
  head -c "$chunk" /dev/urandom > "$corpus/random/r$i.bin"
  left=$(( left - chunk )); i=$(( i + 1 ))
done

archive="$work/corpus.zip"
(cd "$corpus" && zip -q -r -6 "$archive" .)
echo "corpus: $(du -sm "$corpus" | cut -f1) MB in $(find "$corpus" -type f | wc -l) files; archive: $(du -sm "$archive" | cut -f1) MB"

orvoTimes=(); unzipTimes=()
for r in $(seq 1 "$rounds"); do
  rm -rf "$work/out-orvo" "$work/out-unzip"; sync
  t0=$(now); "$orvozip" extract "$archive" -d "$work/out-orvo" -o always; t1=$(now)
  orvoTimes+=("$(awk -v a="$t0" -v b="$t1" 'BEGIN { print b - a }')")
  rm -rf "$work/out-orvo"; sync
  t0=$(now); unzip -o -q "$archive" -d "$work/out-unzip"; t1=$(now)
  unzipTimes+=("$(awk -v a="$t0" -v b="$t1" 'BEGIN { print b - a }')")
  rm -rf "$work/out-unzip"
  printf 'round %d: orvo-zip %.3f s, unzip %.3f s\n' "$r" "${orvoTimes[-1]}" "${unzipTimes[-1]}"
done

mo=$(median "${orvoTimes[@]}")
mu=$(median "${unzipTimes[@]}")
printf 'median orvo-zip: %.3f s\nmedian unzip: %.3f s\n' "$mo" "$mu"
awk -v o="$mo" -v u="$mu" 'BEGIN { printf "ratio: %.2f\n", o / u }'
