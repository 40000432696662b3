#!/usr/bin/env bash
# Name search over a large tree: orvo-find against `find DIR -name PATTERN`,
# run alternately for several rounds; prints the median of each and, last,
# the ratio of orvo-find's median to find's (below 1 = faster than find).
# usage: bench/search-name.sh [orvo-find binary] [tree] [pattern] [rounds]
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
source "$here/bench/common.sh"
bin="${1:-}"
if [ -z "$bin" ]; then
  bin="$(bench_build orvo-find)/search/orvo-find"
fi
[ -x "$bin" ] || { echo "orvo-find not found at $bin" >&2; exit 1; }
tree="${2:-/usr}"
pattern="${3:-*.h}"
rounds="${4:-7}"


# Warm the cache and check that both see the same entries. orvo-find --all
# reports folders, hidden and special entries too, as find does; neither
# enters symbolic links.
n_find=$(find "$tree" -name "$pattern" 2>/dev/null | wc -l)
n_orvo=$("$bin" --all --count --name "$pattern" "$tree")
echo "entries: find $n_find, orvo-find $n_orvo"

t_find=(); t_orvo=()
for ((i = 0; i < rounds; i++)); do
  s=$(now); find "$tree" -name "$pattern" >/dev/null 2>&1 || true; e=$(now)
  t_find+=("$(awk -v a="$e" -v b="$s" 'BEGIN { print a - b }')")
  s=$(now); "$bin" --all --name "$pattern" "$tree" >/dev/null; e=$(now)
  t_orvo+=("$(awk -v a="$e" -v b="$s" 'BEGIN { print a - b }')")
done
m_find=$(printf '%s\n' "${t_find[@]}" | median)
m_orvo=$(printf '%s\n' "${t_orvo[@]}" | median)
printf 'find      median %.3f s\n' "$m_find"
printf 'orvo-find median %.3f s\n' "$m_orvo"
printf 'ratio: %.2f\n' "$(awk -v a="$m_orvo" -v b="$m_find" 'BEGIN { print a / b }')"
