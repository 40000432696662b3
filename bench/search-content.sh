#!/usr/bin/env bash
# Literal content search: orvo-find against `grep -rl PHRASE DIR`, run
# alternately for several rounds; prints the median of each and, last, the
# ratio of orvo-find's median to grep's (below 1 = faster than grep).
# usage: bench/search-content.sh [orvo-find binary] [tree] [phrase] [rounds]
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
source "$here/bench/common.sh"
bin="${1:-}"
if [ -z "$bin" ]; then
  bin="$(bench_build orvo-find)/search/orvo-find"
fi
[ -x "$bin" ] || { echo "orvo-find not found at $bin" >&2; exit 1; }
tree="${2:-/usr/include}"
phrase="${3:-pthread_mutex_lock}"
rounds="${4:-7}"


# Case-sensitive like grep's default; --all so hidden files count as for grep.
n_grep=$(grep -rlF -- "$phrase" "$tree" 2>/dev/null | wc -l)
n_orvo=$("$bin" --all --case --count --containing "$phrase" "$tree")
echo "files: grep $n_grep, orvo-find $n_orvo"

t_grep=(); t_orvo=()
for ((i = 0; i < rounds; i++)); do
  s=$(now); grep -rlF -- "$phrase" "$tree" >/dev/null 2>&1 || true; e=$(now)
  t_grep+=("$(awk -v a="$e" -v b="$s" 'BEGIN { print a - b }')")
  s=$(now); "$bin" --all --case --containing "$phrase" "$tree" >/dev/null; e=$(now)
  t_orvo+=("$(awk -v a="$e" -v b="$s" 'BEGIN { print a - b }')")
done
m_grep=$(printf '%s\n' "${t_grep[@]}" | median)
m_orvo=$(printf '%s\n' "${t_orvo[@]}" | median)
printf 'grep -rl  median %.3f s\n' "$m_grep"
printf 'orvo-find median %.3f s\n' "$m_orvo"
printf 'ratio: %.2f\n' "$(awk -v a="$m_orvo" -v b="$m_grep" 'BEGIN { print a / b }')"
