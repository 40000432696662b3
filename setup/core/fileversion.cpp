/*
 * Reads a PE file's version by walking its structures. It follows the DOS header to the PE
 * signature, the optional header's data directories to the resource table, and the section table
 * to map RVAs to file offsets. Three levels of the resource tree then lead to the version data,
 * which is scanned for the fixed-info signature. Reader turns any open or read failure into
 * nullopt, so each step stops at the first value it cannot read. IsNewerFile compares two versions
 * and falls back to modification times.
 */
#include "setup/core/fileversion.h"

#include "base/posixio.h"

#include <algorithm>
#include <cstring>
#include <vector>
#include <sys/stat.h>

namespace setup {
namespace {

class Reader {
public:
    // A failed open leaves fd_ empty, and ok() reports that.
    explicit Reader(const std::string& path) : path_(path) {
        try {
            fd_ = base::posixio::openRegularForRead(path);
        } catch (const std::exception&) {
        }
    }
    bool ok() const { return bool(fd_); }
    // Little-endian numbers at a file offset; nullopt past the end.
    std::optional<uint32_t> u32(uint64_t at) const { return number(at, 4); }
    std::optional<uint32_t> u16(uint64_t at) const { return number(at, 2); }

private:
    std::optional<uint32_t> number(uint64_t at, size_t size) const {
        unsigned char b[4] = {};
        try {
            if (base::posixio::preadFull(fd_.get(), b, size, at, path_) != size) return std::nullopt;
        } catch (const std::exception&) {
            return std::nullopt;
        }
        uint32_t v = 0;
        // Bytes are combined from last to first, which is little-endian: bytes 4D 5A give 0x5A4D.
        for (size_t i = size; i-- > 0;) v = v << 8 | b[i];
        return v;
    }
    std::string path_;
    base::posixio::UniqueFd fd_;
};

constexpr uint32_t kResourceDirectory = 2, kVersionResourceType = 16, kFixedInfoSignature = 0xFEEF04BD;
// Set in a directory entry: a named entry (in its name) or a sub-directory (in its offset).
constexpr uint32_t kHighBit = 0x80000000u;

struct Section {
    uint32_t address, size, fileOffset;
};

std::optional<FileVersion> readVersion(const Reader& r) {
    if (r.u16(0) != 0x5A4D) return std::nullopt;  // "MZ"
    const auto pe = r.u32(0x3C);
    if (!pe || r.u32(*pe) != 0x00004550) return std::nullopt;  // "PE\0\0"
    const auto sectionCount = r.u16(*pe + 6), optionalSize = r.u16(*pe + 20);
    // The optional header follows the 4-byte signature and the 20-byte file header.
    const uint64_t optional = uint64_t(*pe) + 24;
    const auto magic = r.u16(optional);
    if (!sectionCount || !optionalSize || !magic || (*magic != 0x10B && *magic != 0x20B)) return std::nullopt;
    // The data directories sit 96 bytes in for PE32 (0x10B) and 112 bytes in for PE32+ (0x20B).
    // Their count is the 4 bytes just before them.
    const uint64_t directories = optional + (*magic == 0x10B ? 96 : 112);
    const auto directoryCount = r.u32(directories - 4);
    // At least three directories are needed for index 2 to exist. Each directory is 8 bytes, RVA
    // first, then size.
    if (!directoryCount || *directoryCount <= kResourceDirectory) return std::nullopt;
    const auto resourceRva = r.u32(directories + 8 * kResourceDirectory);
    if (!resourceRva || *resourceRva == 0) return std::nullopt;

    std::vector<Section> sections;
    const uint64_t table = optional + *optionalSize;
    // Section headers are 40 bytes each, and at most 96 of them are read.
    for (uint32_t i = 0; i < *sectionCount && i < 96; ++i) {
        const uint64_t at = table + 40 * uint64_t(i);
        auto vsize = r.u32(at + 8), va = r.u32(at + 12), rawSize = r.u32(at + 16), raw = r.u32(at + 20);
        if (!vsize || !va || !rawSize || !raw) return std::nullopt;
        // The larger of the virtual and raw sizes bounds what each section maps.
        sections.push_back({*va, std::max(*vsize, *rawSize), *raw});
    }
    auto fileOffset = [&](uint32_t rva) -> std::optional<uint64_t> {
        for (const Section& s : sections)
            if (rva >= s.address && rva - s.address < s.size) return uint64_t(s.fileOffset) + (rva - s.address);
        return std::nullopt;
    };
    const auto base = fileOffset(*resourceRva);
    if (!base) return std::nullopt;

    // Type 16 (version), then the first name and the first language below it.
    auto entryIn = [&](uint64_t directory, std::optional<uint32_t> wantedId) -> std::optional<uint32_t> {
        auto named = r.u16(directory + 12), ids = r.u16(directory + 14);
        if (!named || !ids) return std::nullopt;
        // Named entries precede id entries. The loop covers both, capped at 4096 entries.
        for (uint32_t i = 0; i < uint32_t(*named) + *ids && i < 4096; ++i) {
            const uint64_t at = directory + 16 + 8 * uint64_t(i);
            auto name = r.u32(at), offset = r.u32(at + 4);
            if (!name || !offset) return std::nullopt;
            // With no wanted id the first entry is taken. An id match also needs the high bit of
            // the name clear.
            if (!wantedId || (!(*name & kHighBit) && *name == *wantedId)) return *offset;
        }
        return std::nullopt;
    };
    auto level1 = entryIn(*base, kVersionResourceType);
    // The first two levels must point to subdirectories (high bit set) and the third to a data
    // entry (high bit clear). All these offsets are relative to the resource base.
    if (!level1 || !(*level1 & kHighBit)) return std::nullopt;
    auto level2 = entryIn(*base + (*level1 & ~kHighBit), std::nullopt);
    if (!level2 || !(*level2 & kHighBit)) return std::nullopt;
    auto level3 = entryIn(*base + (*level2 & ~kHighBit), std::nullopt);
    if (!level3 || (*level3 & kHighBit)) return std::nullopt;
    const uint64_t dataEntry = *base + *level3;
    auto dataRva = r.u32(dataEntry), dataSize = r.u32(dataEntry + 4);
    if (!dataRva || !dataSize) return std::nullopt;
    const auto data = fileOffset(*dataRva);
    if (!data) return std::nullopt;

    // VS_VERSIONINFO: the fixed part follows its key, 32-bit aligned.
    for (uint32_t at = 0; at + 16 <= *dataSize && at < 256; at += 4) {
        if (r.u32(*data + at) != kFixedInfoSignature) continue;
        auto ms = r.u32(*data + at + 8), ls = r.u32(*data + at + 12);
        if (!ms || !ls) return std::nullopt;
        return FileVersion{uint16_t(*ms >> 16), uint16_t(*ms), uint16_t(*ls >> 16), uint16_t(*ls)};
    }
    return std::nullopt;
}

// Modification time in nanoseconds; zero when it cannot be read.
int64_t modifiedAt(const std::string& path) {
    struct stat st{};
    if (::stat(path.c_str(), &st) != 0) return 0;
    return int64_t(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
}

}  // namespace

std::optional<FileVersion> fileVersionOf(const std::string& path) {
    Reader r(path);
    if (!r.ok()) return std::nullopt;
    return readVersion(r);
}

bool IsNewerFile(const std::string& newFile, const std::string& existingFile) {
    const auto newVersion = fileVersionOf(newFile), oldVersion = fileVersionOf(existingFile);
    if (newVersion && oldVersion) {
        for (size_t i = 0; i < 4; ++i) {
            if ((*newVersion)[i] != (*oldVersion)[i]) {
                if ((*newVersion)[i] > (*oldVersion)[i]) return true;
                break;
            }
        }
    }
    return modifiedAt(newFile) > modifiedAt(existingFile);
}

}  // namespace setup
