#include "tests/setup/cabwriter.h"

namespace testsupport {
namespace {

void put16(std::string& s, uint32_t v) {
    s += char(v & 0xFF);
    s += char((v >> 8) & 0xFF);
}
void put32(std::string& s, uint32_t v) {
    put16(s, v & 0xFFFF);
    put16(s, v >> 16);
}

}  // namespace

std::string makeStoredCabinet(const std::vector<CabEntry>& entries) {
    std::string payload;
    std::string files;
    for (const CabEntry& e : entries) {
        put32(files, uint32_t(e.data.size()));
        put32(files, uint32_t(payload.size()));
        put16(files, 0);  // folder 0
        put16(files, uint32_t(((e.year - 1980) << 9) | (e.month << 5) | e.day));
        put16(files, uint32_t((e.hour << 11) | (e.minute << 5) | (e.second / 2)));
        put16(files, e.attributes);
        files += e.name;
        files += '\0';
        payload += e.data;
    }
    // Data blocks of at most 32 KiB.
    std::string blocks;
    uint32_t blockCount = 0;
    for (size_t at = 0; at < payload.size() || blockCount == 0; at += 32768) {
        std::string chunk = payload.substr(at, 32768);
        put32(blocks, 0);  // no checksum
        put16(blocks, uint32_t(chunk.size()));
        put16(blocks, uint32_t(chunk.size()));
        blocks += chunk;
        ++blockCount;
        if (payload.empty()) break;
    }
    const uint32_t headerSize = 36, folderSize = 8;
    const uint32_t filesOffset = headerSize + folderSize;
    const uint32_t dataOffset = filesOffset + uint32_t(files.size());
    std::string cab = "MSCF";
    put32(cab, 0);
    put32(cab, dataOffset + uint32_t(blocks.size()));
    put32(cab, 0);
    put32(cab, filesOffset);
    put32(cab, 0);
    cab += char(3);  // version 1.3
    cab += char(1);
    put16(cab, 1);  // folders
    put16(cab, uint32_t(entries.size()));
    put16(cab, 0);  // flags
    put16(cab, 0x1234);
    put16(cab, 0);
    put32(cab, dataOffset);
    put16(cab, blockCount);
    put16(cab, 0);  // no compression
    return cab + files + blocks;
}

}  // namespace testsupport
