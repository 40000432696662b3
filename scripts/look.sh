#!/usr/bin/env bash
# Shows what a new user sees: starts Orvo on a virtual display at its default
# size with fresh settings, saves pictures of the main window, each menu, each
# launch page and the dialogs, closes it the way a user does (settings saved),
# starts it again and saves the main window once more; then opens a small
# sample folder and saves the dialogs that act on a selection. Prints the folder.
# Usage: scripts/look.sh [path/to/Orvo]   (default: build/app/ui/Orvo)
set -euo pipefail
cd "$(dirname "$0")/.."
exe="$(realpath "${1:-build/app/ui/Orvo}")"
[ -x "$exe" ] || { echo "no Orvo at $exe (build the Orvo target first)" >&2; exit 1; }
for tool in xvfb-run openbox xdotool import; do
  command -v "$tool" >/dev/null || { echo "$tool is missing: bash scripts/install-deps.sh test" >&2; exit 1; }
done
out="$(mktemp -d /tmp/orvo-look.XXXXXX)"
mkdir -p "$out/settings"
export XDG_RUNTIME_DIR="$out/runtime"; mkdir -m 700 "$XDG_RUNTIME_DIR"

xvfb-run -a -s "-screen 0 1280x800x24" bash -s "$exe" "$out" <<'INNER'
set -u
exe="$1"; out="$2"; cfg="$out/settings"
openbox >/dev/null 2>&1 &
wm=$!
sleep 1
shot() { import -window root "$out/$1.png"; }
start() {
  "$exe" "/ini=$cfg" "/links=$cfg" "$@" >>"$out/orvo.log" 2>&1 &
  pid=$!
  win=""
  for _ in $(seq 40); do
    win="$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | head -1)" && [ -n "$win" ] && break
    sleep 0.25
  done
  sleep 2
  xdotool windowactivate --sync "$win" 2>/dev/null || true
}
finish() {
  xdotool windowactivate --sync "$win" key alt+F4 2>/dev/null || true
  for _ in $(seq 40); do kill -0 "$pid" 2>/dev/null || break; sleep 0.25; done
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
}

start
shot 01-main
# The menus of the menu bar, left to right.
xdotool key alt+f; sleep 0.5; shot 02-menu-1
for i in 2 3 4 5 6 7 8; do xdotool key Right; sleep 0.4; shot "02-menu-$i"; done
xdotool key Escape Escape; sleep 0.3
# The launch area and its pages: F7 opens it at its stored height (178); each
# tab is clicked where it sits with the default font (DejaVu Sans).
xdotool key F7; sleep 0.6
eval "$(xdotool getwindowgeometry --shell "$win")"
i=1
for x in 54 151 234 309 380 459; do
  xdotool mousemove --window "$win" "$x" $((HEIGHT - 188)) sleep 0.2 mousedown 1 sleep 0.1 mouseup 1; sleep 0.5; shot "03-page-$i"; i=$((i + 1))
done
xdotool key F7; sleep 0.4
# Dialogs: About (Help menu).
xdotool key alt+h Return; sleep 0.8; shot 04-dialog-about; xdotool key Escape; sleep 0.3
finish

start
shot 05-main-after-restart
finish

# A sample folder (docs/, a.txt, b.txt, photos.zip in list order) and the
# dialogs of a selection; the list's rows are clicked where they sit.
sample="$out/sample"
mkdir -p "$sample/docs"
printf 'alpha\n' > "$sample/a.txt"; printf 'beta\n' > "$sample/b.txt"
python3 -c 'import sys, zipfile; z = zipfile.ZipFile(sys.argv[1], "w"); z.writestr("p1.jpg", "x" * 999); z.close()' "$sample/photos.zip"
start "$sample"
row() { xdotool mousemove --window "$win" 400 $((90 + 18 * $1)) sleep 0.2 click 1; sleep 0.4; }
# Modifiers held a moment around the key: Qt misses them in a chord sent at once.
dialog() {
  xdotool keydown "$1" sleep 0.2 key "$2" sleep 0.2 keyup "$1"; sleep 1; shot "$3"
  xdotool key Escape; sleep 0.5
}
row 1
shot 06-sample-folder
dialog ctrl f 07-dialog-copy-to-folder
dialog ctrl+alt d 08-dialog-date-time
dialog ctrl+alt z 09-dialog-zip-name
row 3
dialog ctrl+alt u 10-dialog-unzip-to
xdotool key alt+n; sleep 0.4; xdotool key Down Return; sleep 1; shot 11-dialog-multiple-folders; xdotool key Escape; sleep 0.5
finish
kill "$wm" 2>/dev/null || true
INNER
echo "$out"
