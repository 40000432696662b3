/*
 * Builds ZIP archives byte by byte for reader tests, using the engine's LocalHeader, CentralHeader
 * and EndCentralRecord encoders. buildZip writes one local record per entry while it collects the
 * central headers in a separate string, then appends them with the end record and any comment.
 * TestEntry and BuildOptions fields let a test falsify the CRC, sizes, offsets, header count and
 * order. Two fixed damaged archives are also provided: one with a broken deflate block, and one
 * written by a Python script in which records overlap.
 */
#include "zipbuilder.h"

#include "tests/support/process.h"
#include "zip/extrafields.h"
#include "zip/records.h"
#include "zip/zipcrypto.h"

#include <zlib.h>

#include <fstream>
#include <stdexcept>

using namespace orvo::zip;

namespace ziptest {

// Window bits of -15 give raw deflate with no zlib header or trailer, the form ZIP entries store;
// level 6, memLevel 8.
std::string rawDeflate(const std::string& data) {
    z_stream zs{};
    deflateInit2(&zs, 6, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY);
    // deflateBound plus slack is large enough that one Z_FINISH call completes the stream, so
    // total_out is the whole output.
    std::string out(deflateBound(&zs, uLong(data.size())) + 16, '\0');
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    zs.avail_in = uInt(data.size());
    zs.next_out = reinterpret_cast<Bytef*>(out.data());
    zs.avail_out = uInt(out.size());
    deflate(&zs, Z_FINISH);
    out.resize(zs.total_out);
    deflateEnd(&zs);
    return out;
}

uint32_t crcOf(const std::string& data) {
    return uint32_t(crc32(0, reinterpret_cast<const Bytef*>(data.data()), uInt(data.size())));
}

std::string buildZip(const std::vector<TestEntry>& entries, const BuildOptions& o) {
    std::string out = o.prefix;
    // With offsetsFromPrefix false, each offset subtracts the prefix length, so offsets count from
    // the start of the zip part.
    const uint64_t base = o.offsetsFromPrefix ? 0 : o.prefix.size();
    std::string central;
    for (const TestEntry& e : entries) {
        // Explicit packed bytes win; otherwise method 8 deflates the data and every other method
        // stores it as it is.
        std::string payload = !e.packed.empty() ? e.packed : e.method == 8 ? rawDeflate(e.data) : e.data;
        uint32_t crc = e.forceCrc ? e.crc : crcOf(e.data);
        uint16_t flags = e.flags;
        if (!e.password.empty()) {
            flags |= kFlagEncrypted;
            // The 12-byte traditional encryption header is ten fixed bytes followed by the CRC's
            // two high bytes; readers check the last byte against the decrypted header.
            std::string head = "0123456789";
            head += char(crc >> 16);
            head += char(crc >> 24);
            ZipCryptoKeys keys(e.password);
            payload = head + payload;
            keys.encrypt(reinterpret_cast<uint8_t*>(payload.data()), payload.size());
        }
        LocalHeader lh;
        lh.flags = flags;
        lh.method = e.method;
        lh.dosDateTime = e.dosDateTime;
        lh.crc32 = crc;
        // For an encrypted entry this includes the 12 header bytes, because the header was
        // prepended to payload.
        lh.compressedSize = uint32_t(payload.size());
        lh.uncompressedSize = e.forceSize ? e.uncompressedSize : uint32_t(e.data.size());
        lh.nameLength = uint16_t(e.name.size());
        uint64_t localOffset = out.size() - base;
        out += lh.encode() + e.name + payload;

        CentralHeader ch;
        ch.versionMadeBy = e.versionMadeBy;
        ch.flags = flags;
        ch.method = e.method;
        ch.dosDateTime = e.dosDateTime;
        ch.crc32 = crc;
        ch.compressedSize = e.forceCompressed ? e.compressedSize : lh.compressedSize;
        ch.uncompressedSize = lh.uncompressedSize;
        ch.nameLength = lh.nameLength;
        // The declared extra length can exceed the bytes actually written: extra "ab" with
        // extraLengthLie 3 declares 5.
        ch.extraLength = uint16_t(e.centralExtra.size() + e.extraLengthLie);
        ch.commentLength = uint16_t(e.comment.size());
        ch.externalAttributes = e.externalAttributes;
        ch.localHeaderOffset = uint32_t(localOffset);
        std::string header = ch.encode() + e.name + e.centralExtra + e.comment;
        // reverseCentral prepends each header, so the central directory lists entries last to
        // first.
        central = o.reverseCentral ? header + central : central + header;
        // The copy is the first entry's own header, so it points at the same local record.
        if (o.duplicateFirstHeader && &e == &entries.front()) central += header;
    }
    EndCentralRecord end;
    // The count includes the duplicate, so it matches the headers actually written.
    uint16_t count = uint16_t(entries.size() + (o.duplicateFirstHeader ? 1 : 0));
    end.entriesThisDisk = end.entriesTotal = count;
    end.centralSize = uint32_t(central.size());
    // Offset relative to base plus the damage delta: a 100-byte prefix with offsetsFromPrefix
    // false and the central directory at byte 400 gives 300.
    end.centralOffset = uint32_t(int64_t(out.size() - base) + o.centralOffsetDelta);
    end.commentLength = uint16_t(o.archiveComment.size());
    out += central + end.encode() + o.archiveComment;
    return out;
}

// Truncates any existing file; a failed open or write throws std::runtime_error.
void writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f.write(bytes.data(), std::streamsize(bytes.size()));
    if (!f) throw std::runtime_error("cannot write " + path);
}

std::string zipWithDamagedMiddleEntry() {
    const TestEntry one{.name = "one.txt", .data = "one"};
    std::string bytes = buildZip({one, TestEntry{.name = "bad.bin", .data = std::string(5000, 'b'), .method = 8},
                                  TestEntry{.name = "two.txt", .data = "two"}});
    // Local headers without extra fields: the second entry's data follows its name.
    const size_t data = 30 + one.name.size() + one.data.size() + 30 + 7;
    bytes[data] = 0x07;  // final block, type 3: no such block type
    return bytes;
}

namespace {

// The entries are stored with no extra fields; a.txt's data is b.txt's whole local record, and
// b.txt's central header points inside it at len(a) - len(b).
const char* kOverlappingZip = R"(
import struct, sys, zlib
def local(name, data):
    return struct.pack('<IHHHHHIIIHH', 0x04034b50, 20, 0, 0, 0, 0x21, zlib.crc32(data),
                       len(data), len(data), len(name), 0) + name + data
def central(name, data, offset):
    return struct.pack('<IHHHHHHIIIHHHHHII', 0x02014b50, 20, 20, 0, 0, 0, 0x21, zlib.crc32(data),
                       len(data), len(data), len(name), 0, 0, 0, 0, 0x20, offset) + name
b = local(b'b.txt', b'payload of b')
a = local(b'a.txt', b)            # a's data is b's whole record
c = local(b'c.txt', b'ordinary c')
body = a + c
b_at = len(a) - len(b)
cd = central(b'a.txt', b, 0) + central(b'b.txt', b'payload of b', b_at) + central(b'c.txt', b'ordinary c', len(a))
end = struct.pack('<IHHHHIIH', 0x06054b50, 0, 0, 3, 3, len(cd), len(body), 0)
open(sys.argv[1], 'wb').write(body + cd + end)
)";

}  // namespace

// The archive is written by the script; the result only reports whether python3 exited with 0.
bool writeOverlappingZip(const std::string& path) {
    return testsupport::run({"python3", "-c", kOverlappingZip, path}).exitCode == 0;
}

}  // namespace ziptest
