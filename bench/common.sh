# Shared by the benchmark scripts: one Release build without the Qt programs,
# in build-bench, with the targets a benchmark needs.
bench_build() {
  local root build
  root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
  build="${BENCH_BUILD_DIR:-$root/build-bench}"
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DORVO_BUILD_GUI=OFF -DORVO_BUILD_TESTS=ON \
        > /dev/null
  cmake --build "$build" --target "$@" -j2 > /dev/null
  echo "$build"
}

# Seconds since the epoch, with nanoseconds.
now() { date +%s.%N; }
# The median of the numbers given as arguments, or one per line on stdin.
median() {
  if [ $# -gt 0 ]; then printf '%s\n' "$@"; else cat; fi |
    sort -g | awk '{a[NR]=$1} END {print (NR % 2) ? a[(NR+1)/2] : (a[NR/2] + a[NR/2+1]) / 2}'
}
