#!/usr/bin/env bash
# Case-insensitive literal content search: orvo-find against `grep -rli -F`
# and ripgrep's `rg -l -i -F`, run in turn for several rounds; prints the
# median of each, the ratio of orvo-find's median to grep's and, last, the
# ratio to ripgrep's (below 1 = faster than the peer).
# usage: bench/search-content.sh [orvo-find binary] [tree] [phrase] [rounds]
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
source "$here/bench/common.sh"
bin="${1:-}"
if [ -z "$bin" ]; then
  bin="$(bench_build orvo-find)/search/orvo-find"
fi
[ -x "$bin" ] || { echo "orvo-find not found at $bin" >&2; exit 1; }
command -v rg > /dev/null || { echo "ripgrep (rg) is needed: bash scripts/install-deps.sh test" >&2; exit 1; }
tree="${2:-/usr/include}"
phrase="${3:-pthread_mutex_lock}"
rounds="${4:-7}"

# --all: hidden files count, as for grep. The three must name the same files
# (symbolic links to files aside: orvo-find reads through them, rg does not).
n_grep=$(grep -rliF -- "$phrase" "$tree" 2>/dev/null | wc -l)
n_rg=$(rg -l -i -F -- "$phrase" "$tree" 2>/dev/null | wc -l)
n_orvo=$("$bin" --all --count --containing "$phrase" "$tree")
echo "files: grep $n_grep, ripgrep $n_rg, orvo-find $n_orvo"

seconds() { local s e; s=$(now); "$@" > /dev/null 2>&1 || true; e=$(now); awk -v a="$e" -v b="$s" 'BEGIN { print a - b }'; }
t_grep=(); t_rg=(); t_orvo=()
for ((i = 0; i < rounds; i++)); do
  t_grep+=("$(seconds grep -rliF -- "$phrase" "$tree")")
  t_rg+=("$(seconds rg -l -i -F -- "$phrase" "$tree")")
  t_orvo+=("$(seconds "$bin" --all --containing "$phrase" "$tree")")
done
m_grep=$(median "${t_grep[@]}")
m_rg=$(median "${t_rg[@]}")
m_orvo=$(median "${t_orvo[@]}")
printf 'grep -rli  median %.3f s\n' "$m_grep"
printf 'rg -l -i   median %.3f s\n' "$m_rg"
printf 'orvo-find  median %.3f s\n' "$m_orvo"
printf 'ratio to grep: %.2f\n' "$(awk -v a="$m_orvo" -v b="$m_grep" 'BEGIN { print a / b }')"
printf 'ratio: %.2f\n' "$(awk -v a="$m_orvo" -v b="$m_rg" 'BEGIN { print a / b }')"
