#!/usr/bin/env bash
# Setup package extraction: a package of about 50 MB in a few dozen files
# (text and incompressible data, MSZIP cabinets made by gcab) is unpacked and
# installed by the setup core (start-up unpacking, then each file cabinet copied
# out of the package and extracted), against
# cabextract extracting the same cabinets. Alternately, several rounds; prints
# the medians and, last, the ratio of ours to cabextract's (below 1 = faster).
# usage: bench/setup-extract.sh [build dir] [rounds]
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
source "$here/bench/common.sh"
rounds="${2:-7}"
if [ -n "${1:-}" ]; then
  build="$1"
  cmake --build "$build" --target mkpackage setup_probe >/dev/null
else
  build="$(bench_build mkpackage setup_probe)"
fi
mkpackage="$build/setup/tools/mkpackage"
probe="$build/tests/setup/setup_probe"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/in" "$work/data" "$work/cabs" "$work/tmp"

# 36 files, about 53 MB: text-like files compress, random ones do not.
python3 - "$work/in" <<'PY'
import os, random, sys
out = sys.argv[1]
rnd = random.Random(42)
words = [''.join(rnd.choice('abcdefghijklmnopqrstuvwxyz') for _ in range(rnd.randint(2, 9))) for _ in range(3000)]
for i in range(36):
    size = rnd.choice([500_000, 1_000_000, 2_000_000, 2_500_000])
    path = os.path.join(out, f"file{i:02d}.{'txt' if i % 3 else 'bin'}")
    with open(path, 'wb') as f:
        if i % 3:
            text = []
            n = 0
            while n < size:
                line = ' '.join(rnd.choice(words) for _ in range(12)) + '\r\n'
                text.append(line)
                n += len(line)
            f.write(''.join(text).encode()[:size])
        else:
            f.write(rnd.randbytes(size))
PY
{
  printf '[Setup]\r\nAppName=Bench\r\n[Files]\r\n'
  i=0
  for f in "$work"/in/*; do printf '%d=<InstallDir>\\%s?0?Overwrite?Yes\r\n' $i "$(basename "$f")"; i=$((i + 1)); done
} > "$work/data/kusetup.ini"
printf '[Info]\r\nid=1033\r\n' > "$work/data/Englishku.lng"
"$mkpackage" -s "$probe" -d "$work/data" -o "$work/package" "$work"/in/* >/dev/null
# The same cabinets for cabextract, made the same way.
for f in "$work"/in/*; do (cd "$work/in" && gcab -c -z "$work/cabs/$(basename "$f").cab" "$(basename "$f")"); done
total=$(du -cb "$work"/in/* | tail -1 | cut -f1)
echo "package: $(stat -c %s "$work/package") bytes, $(ls "$work/in" | wc -l) files, $total bytes installed"


t_ours=(); t_cab=()
for ((i = 0; i < rounds; i++)); do
  rm -rf "$work/ours" "$work/theirs"; mkdir "$work/ours" "$work/theirs"
  s=$(now); TMPDIR="$work/tmp" "$work/package" "$work/ours"; e=$(now)
  t_ours+=("$(awk -v a="$e" -v b="$s" 'BEGIN { print a - b }')")
  s=$(now); cabextract -q -d "$work/theirs" "$work"/cabs/*.cab; e=$(now)
  t_cab+=("$(awk -v a="$e" -v b="$s" 'BEGIN { print a - b }')")
done
diff -r "$work/ours" "$work/theirs" >/dev/null || { echo "extracted trees differ" >&2; exit 1; }
[ -z "$(ls "$work/tmp")" ] || { echo "setup data folder left behind" >&2; exit 1; }
m_ours=$(printf '%s\n' "${t_ours[@]}" | median)
m_cab=$(printf '%s\n' "${t_cab[@]}" | median)
printf 'setup core  median %.3f s\n' "$m_ours"
printf 'cabextract  median %.3f s\n' "$m_cab"
printf 'ratio: %.2f\n' "$(awk -v a="$m_ours" -v b="$m_cab" 'BEGIN { print a / b }')"
