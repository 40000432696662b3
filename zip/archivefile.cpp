/*
 * Gives positioned reads over an archive's file and over the parts of a split set. ArchiveFile
 * records size and modification time at open. ArchiveParts hands out the file for a disk number
 * and opens the non-last parts only when first asked for. EntryDataSource pulls one entry's bytes
 * through ArchiveParts block by block and steps to the next disk when a part runs dry.
 */
#include "zip/archivefile.h"

#include "base/pathrules.h"
#include "zip/zipexceptions.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

namespace orvo::zip {

size_t MemorySource::read(uint8_t* buf, size_t n) {
    // k is what is left after pos_, so a read at the end returns 0, which callers take as the end
    // of the data.
    size_t k = std::min(n, data_.size() - pos_);
    std::copy_n(data_.data() + pos_, k, reinterpret_cast<char*>(buf));
    pos_ += k;
    return k;
}

ArchiveFile::ArchiveFile(const std::string& path) : path_(path) {
    try {
        fd_ = base::posixio::openRegularForRead(path);
    } catch (const base::IoError& e) {
        throw EZipFileError(e.what());
    }
    struct stat st{};
    if (::fstat(fd_.get(), &st) != 0) throw EZipFileError(path + ": " + base::posixio::errnoText(errno));
    size_ = uint64_t(st.st_size);
    mtimeNs_ = int64_t(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
}

int64_t ArchiveFile::mtimeNs() const {
    struct stat st{};
    if (::fstat(fd_.get(), &st) != 0) return mtimeNs_;
    return int64_t(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
}

size_t ArchiveFile::readAt(uint64_t offset, void* buf, size_t n) const {
    if (offset >= size_) return 0;
    // Reads are clamped to the size seen at open: with size 100, offset 90 and n 32, only 10 bytes
    // are asked for.
    n = size_t(std::min<uint64_t>(n, size_ - offset));
    try {
        return base::posixio::preadFull(fd_.get(), buf, n, offset, path_);
    } catch (const base::IoError& e) {
        throw EZipFileError(e.what());
    }
}

std::string ArchiveFile::readStringAt(uint64_t offset, size_t n) const {
    std::string s(n, '\0');
    s.resize(readAt(offset, s.data(), n));
    return s;
}

std::string ArchiveParts::partName(const std::string& lastPartPath, uint32_t disk) {
    std::string ext = base::pathrules::extensionOf(lastPartPath);
    std::string stem = lastPartPath.substr(0, lastPartPath.size() - ext.size());
    char buf[16];
    std::snprintf(buf, sizeof buf, ".z%2.2u", unsigned(disk + 1));
    return stem + buf;
}

ArchiveFile& ArchiveParts::part(uint32_t disk) {
    if (disk >= lastDisk_) return *last_;
    // others_ grows once to lastDisk_ slots; disk numbers at or above lastDisk_ all map to the
    // last part.
    if (others_.size() < lastDisk_) others_.resize(lastDisk_);
    if (!others_[disk]) others_[disk] = std::make_shared<ArchiveFile>(partName(last_->path(), disk));
    return *others_[disk];
}

EntryDataSource::EntryDataSource(ArchiveParts& parts, uint32_t disk, uint64_t offset, uint64_t length,
                                 std::function<void()> beforeBlock)
    : parts_(parts), disk_(disk), offset_(offset), remaining_(length), beforeBlock_(std::move(beforeBlock)) {}

size_t EntryDataSource::read(uint8_t* buf, size_t n) {
    if (remaining_ == 0 || n == 0) return 0;
    if (beforeBlock_) beforeBlock_();
    size_t want = size_t(std::min<uint64_t>({n, remaining_, kInputBlockSize}));
    for (;;) {
        ArchiveFile& f = parts_.part(disk_);
        size_t got = f.readAt(offset_, buf, want);
        if (got > 0) {
            offset_ += got;
            remaining_ -= got;
            return got;
        }
        // This part is exhausted: a split set goes on in the next part.
        if (!parts_.isMultiPart() || disk_ >= parts_.lastDisk()) throw EFatalUnzipError();
        // Here offset_ is at or past the part's size; at the size it becomes 0, and any excess
        // carries over into the next part.
        offset_ = offset_ > f.size() ? offset_ - f.size() : 0;
        ++disk_;
    }
}

}  // namespace orvo::zip
