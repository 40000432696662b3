/*
 * Builds cabinet archive images in memory for tests. directory() writes one file record per entry
 * and appends every entry's data to a single payload, so all files share one folder. The two
 * public makers cut that payload into data blocks of at most 32768 bytes, either stored as is or
 * deflated with zlib. assemble() then puts the 36-byte header and the 8-byte folder record in
 * front of the file records and blocks. Every number is written little-endian through put16 and
 * put32, and the header offsets come from the finished records and blocks, so both must exist
 * before assemble runs.
 */
#include "tests/setup/cabwriter.h"

#include <zlib.h>

#include <algorithm>

namespace testsupport {
namespace {

// Appends only the low 16 bits, low byte first: 0x1234 becomes the bytes 0x34, 0x12, and anything
// above bit 15 is dropped.
void put16(std::string& s, uint32_t v) {
    s += char(v & 0xFF);
    s += char((v >> 8) & 0xFF);
}
// Low half first, then high half, giving four little-endian bytes: 0x01020304 becomes 04 03 02 01.
void put32(std::string& s, uint32_t v) {
    put16(s, v & 0xFFFF);
    put16(s, v >> 16);
}

// The cabinet's block checksum: little-endian words XORed, the last bytes high byte first.
uint32_t checksum(const std::string& data, uint32_t seed) {
    // Starting from seed lets one checksum be chained into the next, as the MSZIP maker does with
    // a block's data and then its size fields.
    uint32_t sum = seed;
    size_t i = 0;
    auto byte = [&](size_t at) { return uint32_t(uint8_t(data[at])); };
    // Each full group of four bytes is read little-endian and XORed in; for bytes 01 02 03 04 05
    // 06 this gives 0x04030201.
    for (; i + 4 <= data.size(); i += 4) sum ^= byte(i) | byte(i + 1) << 8 | byte(i + 2) << 16 | byte(i + 3) << 24;
    uint32_t rest = 0;
    // The 0 to 3 leftover bytes are shifted in one by one, so 05 06 gives rest 0x0506 and the
    // example above ends as 0x04030707. An empty string returns the seed unchanged.
    for (; i < data.size(); ++i) rest = rest << 8 | byte(i);
    return sum ^ rest;
}

// The file entries, all in folder 0; payload receives their data in order.
std::string directory(const std::vector<CabEntry>& entries, std::string& payload) {
    std::string files;
    for (const CabEntry& e : entries) {
        // The size comes first, then the entry's offset inside the uncompressed folder data. The
        // offset is read before this entry's data is appended, so the first entry gets 0 and the
        // second gets the first entry's size.
        put32(files, uint32_t(e.data.size()));
        put32(files, uint32_t(payload.size()));
        put16(files, 0);  // folder 0
        // The date is packed as years since 1980 in the top bits, then month, then day. The
        // default 2020-01-01 gives 40<<9 | 1<<5 | 1 = 20513.
        put16(files, uint32_t(((e.year - 1980) << 9) | (e.month << 5) | e.day));
        // Seconds are stored halved, so odd seconds round down. For example, 13:45:31 gives 13<<11
        // | 45<<5 | 15 = 28079.
        put16(files, uint32_t((e.hour << 11) | (e.minute << 5) | (e.second / 2)));
        put16(files, e.attributes);
        // The name bytes are stored exactly as given, followed by a NUL terminator.
        files += e.name;
        files += '\0';
        payload += e.data;
    }
    return files;
}

std::string assemble(const std::string& files, size_t fileCount, const std::string& blocks, uint32_t blockCount,
                     uint16_t compression) {
    // The header has no reserve fields and is 36 bytes, followed by one 8-byte folder record. The
    // file records therefore start at 44, and the data blocks start right after them.
    const uint32_t headerSize = 36, folderSize = 8;
    const uint32_t filesOffset = headerSize + folderSize;
    const uint32_t dataOffset = filesOffset + uint32_t(files.size());
    std::string cab = "MSCF";
    put32(cab, 0);
    // The total cabinet size. For example, 20 bytes of file records and 100 bytes of blocks give a
    // data offset of 64 and a size of 164.
    put32(cab, dataOffset + uint32_t(blocks.size()));
    put32(cab, 0);
    put32(cab, filesOffset);
    put32(cab, 0);
    // The version is stored as the minor byte, then the major byte.
    cab += char(3);  // version 1.3
    cab += char(1);
    put16(cab, 1);  // folders
    put16(cab, uint32_t(fileCount));
    put16(cab, 0);  // flags
    put16(cab, 0x1234);
    put16(cab, 0);
    // The folder record holds the first data block's offset, the block count, and the compression
    // type the caller passed: 0 from the stored maker, 1 from the MSZIP one.
    put32(cab, dataOffset);
    put16(cab, blockCount);
    put16(cab, compression);
    return cab + files + blocks;
}

}  // namespace

std::string makeStoredCabinet(const std::vector<CabEntry>& entries) {
    std::string payload;
    // Besides returning the file records, directory fills payload with every entry's data in
    // order.
    const std::string files = directory(entries, payload);
    // Data blocks of at most 32 KiB.
    std::string blocks;
    uint32_t blockCount = 0;
    // The `blockCount == 0` test makes an empty payload still get exactly one zero-length block. A
    // 70000-byte payload gives blocks of 32768, 32768 and 4464 bytes.
    for (size_t at = 0; at < payload.size() || blockCount == 0; at += 32768) {
        std::string chunk = payload.substr(at, 32768);
        put32(blocks, 0);  // no checksum
        // Stored data has equal compressed and uncompressed sizes.
        put16(blocks, uint32_t(chunk.size()));
        put16(blocks, uint32_t(chunk.size()));
        blocks += chunk;
        ++blockCount;
        if (payload.empty()) break;
    }
    return assemble(files, entries.size(), blocks, blockCount, 0);
}

std::string makeMszipCabinetWithHistory(const std::vector<CabEntry>& entries) {
    std::string payload;
    const std::string files = directory(entries, payload);
    std::string blocks;
    uint32_t blockCount = 0;
    // One stream is reused for every block. windowBits -15 makes zlib write raw deflate with no
    // zlib header or trailer, at level 9.
    z_stream z{};
    deflateInit2(&z, 9, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY);
    // Unlike the stored maker, an empty payload produces no blocks here, and the folder reports
    // zero blocks.
    for (size_t at = 0; at < payload.size(); at += 32768) {
        const std::string chunk = payload.substr(at, 32768);
        // Each block a whole deflate stream, with the 32 KiB before it as history.
        deflateReset(&z);
        // The first block has no history. For any later block, at is a nonzero multiple of 32768,
        // so from is always at - 32768 and the dictionary is exactly the previous 32768 payload
        // bytes.
        if (at > 0) {
            const size_t from = at >= 32768 ? at - 32768 : 0;
            deflateSetDictionary(&z, reinterpret_cast<const Bytef*>(payload.data() + from), uInt(at - from));
        }
        // The buffer is sized from deflateBound plus 16 spare bytes, so the single Z_FINISH call
        // can finish the stream. Whatever is left in avail_out is trimmed afterwards.
        std::string out(deflateBound(&z, uLong(chunk.size())) + 16, '\0');
        // zlib declares next_in non-const, hence the cast on the chunk's bytes.
        z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(chunk.data()));
        z.avail_in = uInt(chunk.size());
        z.next_out = reinterpret_cast<Bytef*>(out.data());
        z.avail_out = uInt(out.size());
        deflate(&z, Z_FINISH);
        out.resize(out.size() - z.avail_out);
        // Each block's data starts with the two-byte "CK" signature, and the compressed size
        // written next counts those two bytes.
        const std::string data = "CK" + out;
        std::string sizes;
        put16(sizes, uint32_t(data.size()));
        put16(sizes, uint32_t(chunk.size()));
        // The checksum covers the data first and then the four size bytes, seeded with the data's
        // checksum. It is written ahead of the sizes, as the block header's first field.
        put32(blocks, checksum(sizes, checksum(data, 0)));
        blocks += sizes + data;
        ++blockCount;
    }
    // Releases the zlib state once all blocks are written.
    deflateEnd(&z);
    return assemble(files, entries.size(), blocks, blockCount, 1);
}

}  // namespace testsupport
