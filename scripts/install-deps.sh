#!/usr/bin/env bash
# Installs the Debian packages Orvo needs. "run" = build and start; "test" adds the
# test peers (zip tools, cabinet tools, 7-Zip, makers of ISO and .Z files, ripgrep
# for the search benchmark) and the screen and fuzzing tools; "package" adds the
# cabinet maker that builds Orvo's installer.
set -euo pipefail
mode="${1:-run}"

build=(cmake ninja-build g++ pkg-config qt6-base-dev qt6-base-dev-tools
       zlib1g-dev libssl-dev libmspack-dev p7zip-full libdeflate-dev
       libbz2-dev liblzma-dev libzstd-dev adwaita-icon-theme)
screen=(xvfb xauth x11-utils imagemagick fonts-dejavu-core openbox xdotool)
tests=(libgtest-dev libbenchmark-dev zip unzip libarchive-tools gcab cabextract python3
       genisoimage ncompress xz-utils ripgrep poppler-utils xxd)

pkgs=("${build[@]}" "${screen[@]}")
if [ "$mode" = test ]; then pkgs+=("${tests[@]}"); fi
if [ "$mode" = package ]; then pkgs+=(gcab); fi

missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo_cmd=""
  [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $sudo_cmd apt-get update -qq
  $sudo_cmd apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
