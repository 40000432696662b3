#!/usr/bin/env bash
# Fuzzes the zip engine's reader for a given time (seconds, default 300).
# Builds the libFuzzer target with clang in build-fuzz/, seeds the corpus with
# archives made by the peers (zip, 7z, python3) and the legacy test archives,
# and keeps any crashing input in build-fuzz/zip-fuzz-artifacts/.
set -euo pipefail
seconds="${1:-300}"
cd "$(dirname "$0")/.."
root="$PWD"
build="$root/build-fuzz"
bash scripts/install-deps.sh test
# The fuzzer needs clang and its sanitizer runtimes (not needed by the normal build).
if ! dpkg-query -W -f='${Status}' clang libclang-rt-14-dev 2>/dev/null | grep -q 'install ok installed'; then
  sudo_cmd=""; [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
  $sudo_cmd apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq --no-install-recommends clang libclang-rt-14-dev
fi
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
      -DORVO_BUILD_GUI=OFF -DORVO_BUILD_TESTS=OFF -DORVO_FUZZ=ON > "$build.configure.log"
cmake --build "$build" --target orvo_zip_fuzz -j2

corpus="$build/zip-fuzz-corpus"
artifacts="$build/zip-fuzz-artifacts"
mkdir -p "$corpus" "$artifacts"
seeds="$(mktemp -d)"
trap 'rm -rf "$seeds"' EXIT
mkdir -p "$seeds/src/sub"
printf 'alpha\nbeta\n' > "$seeds/src/a.txt"
seq 1 3000 > "$seeds/src/sub/n.txt"
head -c 3000 /dev/urandom > "$seeds/src/sub/r.bin"
(
  cd "$seeds/src"
  zip -q -r -0 "$corpus/seed-store.zip" .
  zip -q -r "$corpus/seed-deflate.zip" .
  zip -q -r -P pw "$corpus/seed-zipcrypto.zip" .
  zip -q -r -fz "$corpus/seed-zip64.zip" .
  zip -q -r - . > "$corpus/seed-descriptors.zip"
  7z a -tzip -ppw -mem=AES128 "$corpus/seed-aes128.zip" . > /dev/null
  7z a -tzip -ppw -mem=AES256 "$corpus/seed-aes256.zip" . > /dev/null
  python3 -c 'import zipfile,sys; z=zipfile.ZipFile(sys.argv[1],"w",zipfile.ZIP_DEFLATED); z.write("a.txt"); z.writestr("c/","")' "$corpus/seed-python.zip"
)
cp tests/zip/data/legacy/*.zip "$corpus/"

"$build/zip/orvo_zip_fuzz" "$corpus" -max_total_time="$seconds" -max_len=65536 -timeout=20 \
    -rss_limit_mb=2048 -artifact_prefix="$artifacts/" -print_final_stats=1
