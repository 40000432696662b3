#pragma once
// Our own reader of standalone cabinets whose folders are stored or MSZIP:
// the directory, and each file's data in blocks. MSZIP blocks inflate on
// their own where they can (the common case, and several times faster) and
// with the previous 32 KB as history otherwise. Every block's checksum is
// verified. Other cabinets (LZX, Quantum, sets) are left to the system's
// cabinet library.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace setup {

struct CabinetEntry {
    std::string storedName;  // the bytes as stored
    uint32_t size = 0;
    uint32_t folderOffset = 0;
    uint16_t folder = 0;
    uint16_t date = 0, time = 0;  // DOS date and time
    uint16_t attributes = 0;
};

class CabinetReader {
public:
    // Reads the directory; throws CabinetError for anything that is not a
    // readable cabinet.
    explicit CabinetReader(const std::string& path);
    ~CabinetReader();

    // Stored or MSZIP folders only, in one cabinet: this reader can extract it.
    bool handles() const { return handles_; }
    const std::vector<CabinetEntry>& entries() const { return entries_; }

    // Hands the data of entry `index` to `write` in pieces, in order. Throws
    // CabinetError when the data is damaged or ends early.
    void extract(size_t index, const std::function<void(const uint8_t* data, size_t size)>& write);

private:
    struct Folder {
        uint32_t firstBlock = 0;
        uint16_t blocks = 0;
        uint16_t type = 0;
    };
    class Stream;

    std::string path_;
    int fd_ = -1;
    uint64_t fileSize_ = 0;
    std::vector<Folder> folders_;
    std::vector<CabinetEntry> entries_;
    uint8_t dataReserve_ = 0;
    bool handles_ = true;
    std::unique_ptr<Stream> stream_;  // the folder being read, where it stands
};

}  // namespace setup
