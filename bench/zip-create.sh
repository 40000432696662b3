#!/usr/bin/env bash
# Creates an archive of a ~200 MB mixed corpus (headers as text, shared
# libraries as binaries, some incompressible data) with "orvo-zip add -r" at
# the default level and with Info-ZIP's "zip -r -6", alternately, several runs
# each. Prints both medians, the archive sizes and their difference; the last
# line is "ratio: X" (orvo-zip median time / zip median time).
set -euo pipefail
cd "$(dirname "$0")/.."
source "$(dirname "$0")/common.sh"
corpus="${1:-${TMPDIR:-/tmp}/orvo-bench-zipcorpus}"
runs="${RUNS:-5}"

orvo="$(bench_build orvo-zip)/zip/orvo-zip"
command -v zip >/dev/null || { echo "zip is not installed (scripts/install-deps.sh test)"; exit 1; }

bench_mixed_corpus "$corpus"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
parent="$(dirname "$corpus")"
name="$(basename "$corpus")"
# Warm the page cache so neither tool pays for the first read.
tar -C "$parent" -cf - "$name" >/dev/null

calc() { awk "BEGIN { printf \"%.3f\", $1 }"; }
orvo_times=() zip_times=()
for ((i = 1; i <= runs; i++)); do
  rm -f "$work/orvo.zip" "$work/info.zip"
  s=$(now); (cd "$parent" && "$orvo" add "$work/orvo.zip" -r "$name" >/dev/null); e=$(now)
  orvo_times+=("$(calc "$e - $s")")
  s=$(now); (cd "$parent" && zip -q -r -6 "$work/info.zip" "$name"); e=$(now)
  zip_times+=("$(calc "$e - $s")")
done

orvo_med=$(median "${orvo_times[@]}")
zip_med=$(median "${zip_times[@]}")
orvo_size=$(stat -c %s "$work/orvo.zip")
zip_size=$(stat -c %s "$work/info.zip")
input=$(du -sb --exclude=.complete "$corpus" | cut -f1)
unzip -tq "$work/orvo.zip" >/dev/null

echo "input: $((input / 1048576)) MB in $(find "$corpus" -type f ! -name .complete | wc -l) files, $runs runs each"
echo "orvo-zip add -r (level 6): median ${orvo_med} s  [${orvo_times[*]}]"
echo "zip -r -6:                 median ${zip_med} s  [${zip_times[*]}]"
echo "zip speed: $(calc "$input / 1048576 / $zip_med") MB/s, orvo-zip: $(calc "$input / 1048576 / $orvo_med") MB/s"
echo "size: orvo-zip $orvo_size bytes, zip $zip_size bytes, difference $(calc "($orvo_size - $zip_size) * 100 / $zip_size")%"
# The entries' compressed data alone (Info-ZIP adds ~50 bytes of extra fields per entry).
python3 - "$work/orvo.zip" "$work/info.zip" <<'PY'
import sys, zipfile
a, b = (sum(i.compress_size for i in zipfile.ZipFile(p).infolist() if not i.is_dir()) for p in sys.argv[1:])
print(f"compressed data: orvo-zip {a} bytes, zip {b} bytes, difference {(a - b) * 100 / b:.2f}%")
PY
echo "ratio: $(calc "$orvo_med / $zip_med")"
