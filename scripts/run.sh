#!/usr/bin/env bash
# Installs what Orvo needs, makes a release build and starts Orvo. Without a
# display it starts Orvo on a virtual X server and saves a screenshot instead.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh run
cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release -DORVO_BUILD_TESTS=OFF
cmake --build build-release --target Orvo
exe="$PWD/build-release/app/ui/Orvo"
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  exec "$exe" "$@"
fi
shot="$PWD/orvo-screenshot.png"
data="$(mktemp -d)"
export XDG_RUNTIME_DIR="$data/runtime"; mkdir -m 700 "$XDG_RUNTIME_DIR"
xvfb-run -a -s "-screen 0 1280x800x24" bash -c '
  "$1" "/ini=$2" "/links=$2" & pid=$!
  sleep 4
  import -window root "$3"
  kill $pid; wait $pid 2>/dev/null || true' _ "$exe" "$data" "$shot"
echo "Orvo ran on a virtual display (no display here). Screenshot of its main window: $shot"
