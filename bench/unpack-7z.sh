#!/usr/bin/env bash
# Unpacking speed of orvo-unpack (the 7-Zip library through Orvo's unpack job:
# confinement, a temporary file per item, rename) against `7z x` on the same
# ~200 MB mixed corpus packed as a 7z archive with LZMA2. Both run alternately,
# several rounds; prints both medians; the last line is "ratio: X"
# (orvo-unpack median time / 7z median time; lower is better).
# Usage: bench/unpack-7z.sh [corpus folder]   (RUNS=5 by default)
set -euo pipefail
cd "$(dirname "$0")/.."
source "$(dirname "$0")/common.sh"
corpus="${1:-${TMPDIR:-/tmp}/orvo-bench-zipcorpus}"
runs="${RUNS:-5}"

unpack="$(bench_build orvo-unpack)/archive/cli/orvo-unpack"
command -v 7z >/dev/null || { echo "7z is not installed (scripts/install-deps.sh)"; exit 1; }
bench_mixed_corpus "$corpus"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
archive="$work/corpus.7z"
(cd "$corpus" && 7z a -bd -bso0 -m0=LZMA2 -mx=5 "$archive" text binary noise)
echo "corpus: $(du -sm "$corpus" | cut -f1) MB in $(find "$corpus" -type f | wc -l) files;" \
     "archive: $(du -sm "$archive" | cut -f1) MB"
# Warm the page cache so neither tool pays for the first read.
cat "$archive" >/dev/null

orvo_times=() peer_times=()
for ((i = 1; i <= runs; i++)); do
  rm -rf "$work/orvo" "$work/peer"; sync
  orvo_times+=("$(elapsed "$unpack" "$archive" -d "$work/orvo")")
  rm -rf "$work/orvo"; sync
  peer_times+=("$(elapsed 7z x -bd -y -o"$work/peer" "$archive")")
  rm -rf "$work/peer"
  printf 'round %d: orvo-unpack %.3f s, 7z x %.3f s\n' "$i" "${orvo_times[-1]}" "${peer_times[-1]}"
done

report_ratio orvo-unpack orvo_times "7z x" peer_times
