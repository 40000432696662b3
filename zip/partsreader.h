#pragma once
// Sequential buffered reading over the parts of an archive, for the central
// directory and the recovery scan. Memory is one 64 KB buffer whatever the
// sizes the archive declares.
#include "zip/archivefile.h"

#include <cstdint>
#include <string>
#include <vector>

namespace orvo::zip {

class PartsReader {
public:
    PartsReader(ArchiveParts& parts, uint32_t disk, uint64_t offset) : parts_(parts) { seek(disk, offset); }
    void seek(uint32_t disk, uint64_t offset);
    // Exactly n bytes, or false at the end of the last part (position then undefined).
    bool read(void* out, size_t n);
    bool readString(size_t n, std::string& out);
    bool skip(uint64_t n);
    // Steps back within the current part; false when that would leave it.
    bool stepBack(uint64_t n);
    uint32_t disk() const { return disk_; }
    uint64_t offset() const { return offset_; }

private:
    bool fill();
    ArchiveParts& parts_;
    uint32_t disk_ = 0;
    uint64_t offset_ = 0;  // position of the next byte to hand out
    std::vector<uint8_t> buf_;
    uint64_t bufStart_ = 0;  // file offset of buf_[0] (on disk_)
};

}  // namespace orvo::zip
