#!/usr/bin/env bash
# Builds Orvo's installer, Orvo-Setup, in the repository's folder: a release
# build of Setup, Uninstall, mkpackage, Orvo, orvo-zip and the self-extractor
# stub orvo.dat, then a package with Orvo, orvo-zip, the uninstaller, orvo.dat
# (when it was built), a note on the 7-Zip library, the README, an icon, the
# licence text and launchers for the applications menu (one of them for the
# uninstaller) and the desktop. Run as a user it installs under ~/.local
# (~/.local/opt/Orvo).
set -euo pipefail
cd "$(dirname "$0")/.."
root="$PWD"
bash scripts/install-deps.sh package
build="$root/build-release"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DORVO_BUILD_TESTS=OFF > /dev/null
cmake --build "$build" --target Orvo orvo-zip orvo-dat Setup Uninstall mkpackage

stage="$(mktemp -d)"
trap 'rm -rf "$stage"' EXIT
mkdir -p "$stage/data" "$stage/files"
package="$root/setup/package"
version="$(sed -n 's/^project(Orvo VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)"

# Setup data: script, language, licence page and the two wizard pictures (24-bit BMP).
sed "s/@VERSION@/$version/" "$package/kusetup.ini" > "$stage/data/kusetup.ini"
cp "$package/Englishku.lng" "$package/L(Default).rtf" "$stage/data/"
/usr/bin/convert "$package/wizard.png" -alpha off BMP3:"$stage/data/kuwizard.bmp"
/usr/bin/convert "$package/header.png" -alpha off BMP3:"$stage/data/kuheader.bmp"

# The files to install, under the names the script gives them.
cp -p "$build/app/ui/Orvo" "$build/zip/orvo-zip" "$build/setup/Uninstall.exe" "$stage/files/"
cp -p README.md "$package/licence.txt" "$package/orvo.png" "$package/7-Zip.txt" "$stage/files/"
stub="$(find "$build" -name orvo.dat -type f -print -quit)"
if [ -n "$stub" ]; then
  cp -p "$stub" "$stage/files/"
  sed -i 's/^6=<InstallDir>\\Uninstall.exe.*$/&\n7=<InstallDir>\\orvo.dat?0?Overwrite?Yes\r/' "$stage/data/kusetup.ini"
fi

"$build/setup/tools/mkpackage" -s "$build/setup/Setup" -d "$stage/data" -o "$root/Orvo-Setup" -- "$stage"/files/*
echo "Orvo's installer: $root/Orvo-Setup (run it; \"Orvo-Setup /S\" installs without asking)"
