#pragma once
// A file shown by the hex viewer: kept open and read where the view looks,
// one window of bytes at a time, so a file of any size costs the same small
// amount of memory. Reads use pread, never a mapping: a file that shrinks
// underneath gives short reads, not a SIGBUS.
#include "base/posixio.h"

#include <cstdint>
#include <string>
#include <vector>

namespace hex {

class HexFile {
public:
    // How much is read around the bytes asked for.
    static constexpr size_t kWindowSize = 64 * 1024;

    // Opens a regular file for reading; throws base::IoError.
    explicit HexFile(const std::string& path);
    HexFile(const HexFile&) = delete;
    HexFile& operator=(const HexFile&) = delete;
    HexFile(HexFile&&) = default;
    HexFile& operator=(HexFile&&) = default;

    // A second reader of the same open file with a window of its own (for a
    // job on another thread: the two never share a buffer).
    HexFile twin() const;

    const std::string& path() const { return path_; }
    // The size when last looked at (open, refreshSize, or a read that found less).
    uint64_t size() const { return size_; }
    // Looks at the file again; true when its size changed (the window is dropped then).
    bool refreshSize();

    // Up to `len` bytes at `offset` into `out`; the count is short at the end
    // of the file. A file found shorter than size() says so through size()
    // afterwards. Throws base::IoError when the read fails.
    size_t read(uint64_t offset, size_t len, uint8_t* out);
    // Reads without the window (large sequential reads).
    size_t readDirect(uint64_t offset, size_t len, uint8_t* out);

private:
    HexFile(base::posixio::UniqueFd fd, std::string path, uint64_t size);
    void fillWindow(uint64_t offset);

    base::posixio::UniqueFd fd_;
    std::string path_;
    uint64_t size_ = 0;
    std::vector<uint8_t> window_;
    uint64_t windowStart_ = 0;
};

}  // namespace hex
