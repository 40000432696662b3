#include "zipbuilder.h"

#include "zip/extrafields.h"
#include "zip/records.h"
#include "zip/zipcrypto.h"

#include <zlib.h>

#include <fstream>
#include <stdexcept>

using namespace orvo::zip;

namespace ziptest {

std::string rawDeflate(const std::string& data) {
    z_stream zs{};
    deflateInit2(&zs, 6, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY);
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
    const uint64_t base = o.offsetsFromPrefix ? 0 : o.prefix.size();
    std::string central;
    for (const TestEntry& e : entries) {
        std::string payload = !e.packed.empty() ? e.packed : e.method == 8 ? rawDeflate(e.data) : e.data;
        uint32_t crc = e.forceCrc ? e.crc : crcOf(e.data);
        uint16_t flags = e.flags;
        if (!e.password.empty()) {
            flags |= kFlagEncrypted;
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
        ch.extraLength = uint16_t(e.centralExtra.size() + e.extraLengthLie);
        ch.commentLength = uint16_t(e.comment.size());
        ch.externalAttributes = e.externalAttributes;
        ch.localHeaderOffset = uint32_t(localOffset);
        std::string header = ch.encode() + e.name + e.centralExtra + e.comment;
        central = o.reverseCentral ? header + central : central + header;
        if (o.duplicateFirstHeader && &e == &entries.front()) central += header;
    }
    EndCentralRecord end;
    uint16_t count = uint16_t(entries.size() + (o.duplicateFirstHeader ? 1 : 0));
    end.entriesThisDisk = end.entriesTotal = count;
    end.centralSize = uint32_t(central.size());
    end.centralOffset = uint32_t(int64_t(out.size() - base) + o.centralOffsetDelta);
    end.commentLength = uint16_t(o.archiveComment.size());
    out += central + end.encode() + o.archiveComment;
    return out;
}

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

}  // namespace ziptest
