/*
 * Changes the attribute words of a cabinet's file entries in place. cabinetAttributesOf derives a
 * word from a source file's mode bits. setCabinetAttributes checks the fixed header, walks the
 * variable-length file entries, asks the callback for each name's new word, and writes the entry
 * block back at its own offset. The compressed data is never read or written.
 */
#include "setup/tools/cabattributes.h"

#include "base/posixio.h"
#include "setup/tools/packagebuilder.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace setup::tools {
namespace {

// Little-endian reads; the caller must keep at + 1 within the string.
uint16_t u16(const std::string& b, size_t at) { return uint16_t(uint8_t(b[at]) | uint8_t(b[at + 1]) << 8); }
uint32_t u32(const std::string& b, size_t at) { return uint32_t(u16(b, at)) | uint32_t(u16(b, at + 2)) << 16; }

// Cabinet header fields (offsets from the start of the file).
constexpr size_t kHeaderLength = 36, kFilesOffsetAt = 16, kFileCountAt = 28, kFlagsAt = 30;
constexpr uint16_t kReservePresent = 0x0004;
// File entry: size 4, folder offset 4, folder index 2, date 2, time 2, attributes 2, name.
constexpr size_t kFileAttributesAt = 14, kFileEntryFixed = 16;

}  // namespace

uint16_t cabinetAttributesOf(const std::string& sourcePath) {
    struct stat st{};
    if (::stat(sourcePath.c_str(), &st) != 0) throw BuildError(sourcePath + ": " + base::posixio::errnoText(errno));
    // The archive bit is always set. Read-only is added when no one may write, and
    // run-after-extract when anyone may execute: mode 0555 gives all three.
    uint16_t attributes = kCabArchive;
    if ((st.st_mode & 0222) == 0) attributes |= kCabReadOnly;
    if (st.st_mode & 0111) attributes |= kCabRunAfterExtract;
    return attributes;
}

void setCabinetAttributes(const std::string& cabinetPath,
                          const std::function<uint16_t(const std::string&, uint16_t)>& attributesFor) {
    // Only the header and the file entries are read and written; the data stays on disk.
    base::posixio::UniqueFd fd(::open(cabinetPath.c_str(), O_RDWR | O_CLOEXEC));
    if (!fd) throw BuildError(cabinetPath + ": " + base::posixio::errnoText(errno));
    std::string header(kHeaderLength, '\0');
    if (base::posixio::preadFull(fd.get(), header.data(), header.size(), 0, cabinetPath) != header.size() ||
        header.compare(0, 4, "MSCF") != 0)
        throw BuildError(cabinetPath + ": not a cabinet file");
    // With the reserve flag, extra header fields follow and shift the offsets this code relies on,
    // so such cabinets are refused.
    if (u16(header, kFlagsAt) & kReservePresent) throw BuildError(cabinetPath + ": reserved areas are not expected");
    const uint32_t filesAt = u32(header, kFilesOffsetAt);
    const uint16_t count = u16(header, kFileCountAt);

    // File entries are variable-length (their names end in a zero byte).
    std::string entries(size_t(count) * (kFileEntryFixed + 256), '\0');
    entries.resize(base::posixio::preadFull(fd.get(), entries.data(), entries.size(), filesAt, cabinetPath));
    size_t at = 0;
    for (uint16_t i = 0; i < count; ++i) {
        const size_t nameEnd = entries.find('\0', at + kFileEntryFixed);
        // The bounds check and the missing terminator both report a damaged entry rather than
        // reading past the buffer.
        if (at + kFileEntryFixed > entries.size() || nameEnd == std::string::npos)
            throw BuildError(cabinetPath + ": damaged file entry");
        const std::string name = entries.substr(at + kFileEntryFixed, nameEnd - at - kFileEntryFixed);
        const uint16_t word = attributesFor(name, u16(entries, at + kFileAttributesAt));
        // The new word is stored little-endian over the old one.
        entries[at + kFileAttributesAt] = char(word & 0xFF);
        entries[at + kFileAttributesAt + 1] = char(word >> 8);
        // The next entry starts just after this name's zero byte.
        at = nameEnd + 1;
    }
    // The trim leaves exactly the walked entries, so the write covers no bytes beyond them.
    entries.resize(at);
    // close is checked too, so a write error that shows up only at close is still reported.
    if (::pwrite(fd.get(), entries.data(), entries.size(), filesAt) != ssize_t(entries.size()) ||
        ::close(fd.release()) != 0)
        throw BuildError(cabinetPath + ": " + base::posixio::errnoText(errno));
}

}  // namespace setup::tools
