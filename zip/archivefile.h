#pragma once
// Read access to the archive's file (or the files of a split set): positioned
// reads that never move a shared file offset, and the bounded stream of one
// entry's data, which may continue into the next part of a split set.
#include "base/posixio.h"
#include "zip/streams.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace orvo::zip {

class ArchiveFile {
public:
    // Opens a regular file; raises EZipFileError naming the path and reason.
    explicit ArchiveFile(const std::string& path);
    const std::string& path() const { return path_; }
    uint64_t size() const { return size_; }
    // The file's modification time now (nanoseconds), so a file kept open
    // still shows a change made by someone else.
    int64_t mtimeNs() const;
    // Reads up to n bytes at offset; short only at the end of the file.
    size_t readAt(uint64_t offset, void* buf, size_t n) const;
    std::string readStringAt(uint64_t offset, size_t n) const;

private:
    std::string path_;
    base::posixio::UniqueFd fd_;
    uint64_t size_ = 0;
    int64_t mtimeNs_ = 0;
};

// The parts of an archive. A single file is disk 0 and also the last disk. A
// split set keeps its last part under the archive's name and the others as
// siblings with the extensions .z01, .z02, ... (opened on first use).
class ArchiveParts {
public:
    explicit ArchiveParts(std::shared_ptr<ArchiveFile> last) : last_(std::move(last)) {}
    void setLastDisk(uint32_t disk) { lastDisk_ = disk; }
    uint32_t lastDisk() const { return lastDisk_; }
    bool isMultiPart() const { return lastDisk_ > 0; }
    ArchiveFile& last() const { return *last_; }
    // Raises EZipFileError when a part cannot be opened.
    ArchiveFile& part(uint32_t disk);
    static std::string partName(const std::string& lastPartPath, uint32_t disk);

private:
    std::shared_ptr<ArchiveFile> last_;
    uint32_t lastDisk_ = 0;
    std::vector<std::shared_ptr<ArchiveFile>> others_;
};

// The `length` bytes that start at (disk, offset), read in blocks of at most
// 32768 bytes. Before every block `beforeBlock` runs (message pumping and the
// cancel check). Fewer bytes than recorded raise EFatalUnzipError
// "Premature end of file reached"; in a split set reading continues at the
// start of the next part.
class EntryDataSource : public ByteSource {
public:
    EntryDataSource(ArchiveParts& parts, uint32_t disk, uint64_t offset, uint64_t length,
                    std::function<void()> beforeBlock = {});
    size_t read(uint8_t* buf, size_t n) override;
    uint64_t remaining() const { return remaining_; }
    // Where the next byte would be read.
    uint32_t disk() const { return disk_; }
    uint64_t offset() const { return offset_; }

private:
    ArchiveParts& parts_;
    uint32_t disk_;
    uint64_t offset_;
    uint64_t remaining_;
    std::function<void()> beforeBlock_;
};

}  // namespace orvo::zip
