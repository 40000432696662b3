#!/usr/bin/env bash
# Checks Orvo's installer as a new user meets it: runs "Orvo-Setup /S" for a
# user whose home, XDG folders and temporary folder lie in a fresh temporary
# folder (as root, the installer runs as "nobody": run by root it would install
# for everyone), checks what it installed (files, launchers, uninstall log,
# uninstall entry, no setup data folder left), zips and lists a file with the
# installed orvo-zip, and saves pictures of the installed Orvo through
# scripts/look.sh. Prints the pictures' folder last.
# Usage: scripts/check-installer.sh [path/to/Orvo-Setup]   (default: ./Orvo-Setup)
set -euo pipefail
cd "$(dirname "$0")/.."
setup="$(realpath "${1:-Orvo-Setup}")"
[ -x "$setup" ] || { echo "no installer at $setup (bash scripts/package.sh builds it)" >&2; exit 1; }

top="$(mktemp -d /tmp/orvo-install.XXXXXX)"
trap 'rm -rf "$top"' EXIT
home="$top/home"
mkdir -p "$home/tmp" "$home/runtime"
chmod 700 "$home/runtime"
chmod 755 "$top"
cp "$setup" "$top/Orvo-Setup"
as_user=()
if [ "$(id -u)" -eq 0 ]; then
  chown -R nobody: "$home" "$top/Orvo-Setup"
  as_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups --)
fi
user_env=(env HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_DATA_HOME="$home/.local/share"
          TMPDIR="$home/tmp" XDG_RUNTIME_DIR="$home/runtime" DISPLAY= WAYLAND_DISPLAY= QT_QPA_PLATFORM=)
fail() { echo "FAILED: $*" >&2; exit 1; }

echo "== Orvo-Setup /S"
(cd "$home" && "${as_user[@]}" "${user_env[@]}" "$top/Orvo-Setup" /S) || fail "Orvo-Setup /S ended with $?"
dest="$home/.local/opt/Orvo"
for f in Orvo orvo-zip README.md licence.txt orvo.png 7-Zip.txt Uninstall.exe Uninstall.ini; do
  [ -f "$dest/$f" ] || fail "$dest/$f was not installed"
done
[ -x "$dest/Orvo" ] && [ -x "$dest/orvo-zip" ] && [ -x "$dest/Uninstall.exe" ] || fail "the programs lost their execute bits"
ls -l "$dest"
menu="$home/.local/share/applications/Orvo File Management Utility"
[ -f "$menu/Orvo.desktop" ] || fail "no launcher in the applications menu"
echo "-- $menu/Orvo.desktop"; cat "$menu/Orvo.desktop"
grep -q '^\[SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Orvo File Management Utility\]' \
  "$home/.local/share/setup-registry/HKEY_LOCAL_MACHINE.reg" || fail "no uninstall entry in the store"
echo "-- [Files] of Uninstall.ini"; sed -n '/^\[Files\]/,/^\[/p' "$dest/Uninstall.ini" | tr -d '\r'
[ -z "$(ls -A "$home/tmp")" ] || fail "the setup data folder was left behind: $(ls "$home/tmp")"

echo "== installed orvo-zip"
mkdir -p "$top/zip"
"$dest/orvo-zip" add "$top/zip/readme.zip" -j "$dest/README.md" "$dest/licence.txt"
"$dest/orvo-zip" list "$top/zip/readme.zip"
"$dest/orvo-zip" test "$top/zip/readme.zip"
if command -v unzip >/dev/null; then unzip -l "$top/zip/readme.zip"; fi

echo "== installed Orvo"
bash scripts/look.sh "$dest/Orvo"
