#pragma once
// Builds small archives in memory for tests, from the engine's own record
// encoders, with knobs for the damage a test wants to show.
#include <cstdint>
#include <string>
#include <vector>

namespace ziptest {

struct TestEntry {
    std::string name;          // stored name bytes, "/"-separated
    std::string data;          // uncompressed content
    uint16_t method = 0;       // 0 stored, 8 deflated
    // Data already compressed with `method` (data still gives CRC and size);
    // empty: data itself, deflated for method 8.
    std::string packed;
    uint16_t flags = 0;
    uint16_t versionMadeBy = 20;
    uint32_t externalAttributes = 0x20;
    uint32_t dosDateTime = 0x58A16C21;  // 2024-05-01 13:33:02
    std::string centralExtra;
    std::string comment;
    // Damage: override the CRC (0 keeps the computed one unless forceCrc).
    bool forceCrc = false;
    uint32_t crc = 0;
    // Declared uncompressed size override (to test the size limit).
    bool forceSize = false;
    uint32_t uncompressedSize = 0;
    // Extra central-extra length declared beyond the bytes written.
    uint16_t extraLengthLie = 0;
    // Central compressed size override (data said to run past the file end).
    bool forceCompressed = false;
    uint32_t compressedSize = 0;
    // Non-empty: traditional encryption with this password (sets flag bit 0).
    std::string password;
};

struct BuildOptions {
    std::string prefix;         // bytes before the first entry (self-extractor stub)
    bool offsetsFromPrefix = true;  // false: offsets count from the zip part, as a plain "cat stub zip" gives
    std::string archiveComment;
    int64_t centralOffsetDelta = 0;  // damage the central directory offset
    bool duplicateFirstHeader = false;
    bool reverseCentral = false;  // central headers in the opposite order of the data
};

std::string rawDeflate(const std::string& data);
uint32_t crcOf(const std::string& data);
std::string buildZip(const std::vector<TestEntry>& entries, const BuildOptions& options = {});
// An archive of "one.txt", "bad.bin" (deflated, its data starting with an
// invalid block type) and "two.txt".
std::string zipWithDamagedMiddleEntry();
// Writes, with python3, an archive whose first entry "a.txt" holds the whole
// local record of its second, "b.txt" (the overlapping zip bomb in small),
// followed by an ordinary "c.txt". False when python3 failed.
bool writeOverlappingZip(const std::string& path);
void writeFile(const std::string& path, const std::string& bytes);

}  // namespace ziptest
