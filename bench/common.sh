# Shared by the benchmark scripts: Release builds with the targets a benchmark
# needs, one without the Qt programs (build-bench) and one with them
# (build-bench-gui); each prints its folder.
bench_build() {
  local root build
  root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
  build="${BENCH_BUILD_DIR:-$root/build-bench}"
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DORVO_BUILD_GUI=OFF -DORVO_BUILD_TESTS=ON \
        > /dev/null
  cmake --build "$build" --target "$@" -j2 > /dev/null
  echo "$build"
}
bench_gui_build() {
  local root build
  root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
  build="${BENCH_GUI_BUILD_DIR:-$root/build-bench-gui}"
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DORVO_BUILD_TESTS=ON > /dev/null
  cmake --build "$build" --target "$@" -j2 > /dev/null
  echo "$build"
}

# Seconds since the epoch, with nanoseconds.
now() { date +%s.%N; }
# Runs a command (its standard output discarded) and prints how many seconds it took.
elapsed() {
  local t0
  t0=$(now)
  "$@" >/dev/null
  awk -v a="$t0" -v b="$(now)" 'BEGIN { print b - a }'
}
# The median of the numbers given as arguments, or one per line on stdin.
median() {
  if [ $# -gt 0 ]; then printf '%s\n' "$@"; else cat; fi |
    sort -g | awk '{a[NR]=$1} END {print (NR % 2) ? a[(NR+1)/2] : (a[NR/2] + a[NR/2+1]) / 2}'
}

# Prints both medians and, last, "ratio: X" = Orvo's median / the peer's median.
# Usage: report_ratio ORVO_LABEL orvo_times_array PEER_LABEL peer_times_array
report_ratio() {
  local -n ours="$2" theirs="$4"
  local mo mp
  mo=$(median "${ours[@]}")
  mp=$(median "${theirs[@]}")
  printf 'median %s: %.3f s\nmedian %s: %.3f s\n' "$1" "$mo" "$3" "$mp"
  awk -v o="$mo" -v p="$mp" 'BEGIN { printf "ratio: %.2f\n", o / p }'
}

# A ~200 MB mixed corpus in folder $1, made once and kept (marked complete):
# headers as text, shared libraries as binaries, 20 MB of incompressible noise.
bench_mixed_corpus() {
  if [ ! -f "$1/.complete" ]; then
    rm -rf "$1"
    mkdir -p "$1/text" "$1/binary" "$1/noise"
    python3 - "$1" <<'PY'
import os, shutil, sys, random
corpus = sys.argv[1]
def copy_tree(src, dst, limit, pick):
    total = 0
    for root, dirs, files in os.walk(src):
        dirs.sort()
        for name in sorted(files):
            path = os.path.join(root, name)
            if not os.path.isfile(path) or os.path.islink(path) or not pick(name):
                continue
            size = os.path.getsize(path)
            if total + size > limit:
                continue
            target = os.path.join(dst, os.path.relpath(path, src))
            os.makedirs(os.path.dirname(target), exist_ok=True)
            shutil.copyfile(path, target)
            total += size
    return total
mb = 1 << 20
t = copy_tree('/usr/include', os.path.join(corpus, 'text'), 110 * mb, lambda n: True)
b = copy_tree('/usr/lib/x86_64-linux-gnu', os.path.join(corpus, 'binary'), 70 * mb,
              lambda n: '.so' in n)
rng = random.Random(42)
for i in range(20):
    with open(os.path.join(corpus, 'noise', f'noise{i:02d}.bin'), 'wb') as f:
        f.write(rng.randbytes(mb))
print(f"corpus: {t // mb} MB text, {b // mb} MB binaries, 20 MB noise")
PY
    touch "$1/.complete"
  fi
}
