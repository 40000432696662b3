#!/usr/bin/env bash
# The hex viewer on a 4 GiB sparse file: time from the drop until the first
# screen is painted, time from Ctrl+End until the last screen is painted, and
# the peak memory; against `xxd -s` reading the same two screens (the read
# cost a plain dump pays), in several alternating rounds. Targets: both paints
# within 50 ms, memory under 100 MB. Last line: "ratio: X" = the hex view's
# median (first + end paint) / xxd's median (first + end screen).
set -euo pipefail
cd "$(dirname "$0")/.."
source bench/common.sh
file="${1:-${TMPDIR:-/tmp}/orvo-bench-4g.img}"
rounds="${ROUNDS:-7}"
size=$((4 * 1024 * 1024 * 1024))

command -v xxd >/dev/null || { echo "xxd is needed (package xxd)" >&2; exit 2; }
bin="$(bench_gui_build hex_open_bench)/tests/editor/hex/hex_open_bench"

if [ "$(stat -c %s "$file" 2>/dev/null || echo 0)" -ne "$size" ]; then
  rm -f "$file"
  truncate -s "$size" "$file"
  # Some text at both ends; the rest is a hole.
  printf 'Orvo hex viewer benchmark: the first screen.' | dd of="$file" conv=notrunc status=none
  printf 'The last bytes of a 4 GiB file.' | dd of="$file" bs=1 seek=$((size - 31)) conv=notrunc status=none
fi

export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d)}"
chmod 700 "$XDG_RUNTIME_DIR"

view_times=() xxd_times=() firsts=() ends=() peaks=()
for _ in $(seq "$rounds"); do
  out=$("$bin" "$file" 2>/dev/null)
  first=$(awk '/^first_paint_ms/ {print $2}' <<<"$out")
  end=$(awk '/^end_paint_ms/ {print $2}' <<<"$out")
  rows=$(awk '/^rows/ {print $2}' <<<"$out")
  firsts+=("$first") ends+=("$end") peaks+=("$(awk '/^peak_rss_mb/ {print $2}' <<<"$out")")
  view_times+=("$(awk -v a="$first" -v b="$end" 'BEGIN { print (a + b) / 1000 }')")
  bytes=$(( (rows + 1) * 16 ))
  t1=$(elapsed xxd -s 0 -l "$bytes" "$file")
  t2=$(elapsed xxd -s $((size - bytes)) -l "$bytes" "$file")
  xxd_times+=("$(awk -v a="$t1" -v b="$t2" 'BEGIN { print a + b }')")
done

echo "file: $file ($size bytes), $rounds rounds"
printf 'median first paint: %.2f ms (target 50)\n' "$(median "${firsts[@]}")"
printf 'median end paint: %.2f ms (target 50)\n' "$(median "${ends[@]}")"
printf 'peak memory: %s MB (target 100); before opening the file: %s MB\n' \
  "$(printf '%s\n' "${peaks[@]}" | sort -g | tail -1)" "$(awk '/^rss_before_open_mb/ {print $2}' <<<"$out")"
report_ratio "hex view (first + end paint)" view_times "xxd -s (first + end screen)" xxd_times
