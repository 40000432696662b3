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
  for m in Deflate64 BZip2 LZMA; do
    7z a -tzip -mm=$m "$corpus/seed-$m.zip" . > /dev/null
    7z a -tzip -mm=$m "$seeds/one-$m.zip" sub/n.txt > /dev/null
  done
  7z a -tzip -ppw -mem=AES256 -mm=BZip2 "$corpus/seed-aes-bzip2.zip" . > /dev/null
  python3 -c 'import zipfile,sys; z=zipfile.ZipFile(sys.argv[1],"w",zipfile.ZIP_BZIP2); z.write("a.txt"); z.write("sub/n.txt")' "$corpus/seed-python-bzip2.zip"
  python3 -c 'import zipfile,sys; z=zipfile.ZipFile(sys.argv[1],"w",zipfile.ZIP_LZMA); z.write("a.txt"); z.write("sub/n.txt")' "$corpus/seed-python-lzma.zip"
)
# Zstandard and XZ entries (no tool here writes them into a zip), and every
# new method's bare stream as a decoder input ("D", method index, flags).
python3 - "$corpus" "$seeds" <<'PY'
import lzma, os, struct, subprocess, sys, zlib
corpus, seeds = sys.argv[1], sys.argv[2]
path = os.path.join(seeds, 'src/sub/n.txt')
data = open(path, 'rb').read()
zst = subprocess.run(['zstd', '-q', '-c', path], capture_output=True, check=True).stdout
xz = lzma.compress(data)
def one_entry_zip(method, packed):
    name = b'n.txt'
    crc = zlib.crc32(data)
    local = struct.pack('<IHHHIIIIHH', 0x04034B50, 20, 0, method, 0, crc, len(packed), len(data), len(name), 0)
    central = struct.pack('<IHHHHIIIIHHHHHII', 0x02014B50, 20, 20, 0, method, 0, crc, len(packed), len(data),
                          len(name), 0, 0, 0, 0, 0x20, 0)
    body = local + name + packed
    end = struct.pack('<IHHHHIIH', 0x06054B50, 0, 0, 1, 1, len(central) + len(name), len(body), 0)
    return body + central + name + end
def raw_stream(archive):
    b = open(archive, 'rb').read()
    n, e = struct.unpack('<HH', b[26:30])
    return b[8], b[30 + n + e:30 + n + e + struct.unpack('<I', b[18:22])[0]]
open(os.path.join(corpus, 'seed-zstd.zip'), 'wb').write(one_entry_zip(93, zst))
open(os.path.join(corpus, 'seed-xz.zip'), 'wb').write(one_entry_zip(95, xz))
index = {9: 8, 12: 9, 14: 10, 93: 11, 95: 12}
streams = {93: zst, 95: xz}
for m in ('Deflate64', 'BZip2', 'LZMA'):
    method, stream = raw_stream(os.path.join(seeds, 'one-%s.zip' % m))
    streams[method] = stream
for method, stream in streams.items():
    flags = 2 if method == 14 else 0
    open(os.path.join(corpus, 'seed-decoder-%d' % method), 'wb').write(b'D' + bytes([index[method], flags]) + stream)
PY
cp tests/zip/data/legacy/*.zip "$corpus/"

"$build/zip/orvo_zip_fuzz" "$corpus" -max_total_time="$seconds" -max_len=65536 -timeout=20 \
    -rss_limit_mb=2048 -artifact_prefix="$artifacts/" -print_final_stats=1
