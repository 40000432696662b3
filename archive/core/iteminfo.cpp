/*
 * Builds an ItemInfo for one item by asking the archive for a series of properties through one
 * reused LibraryValue. Later properties can override the kind set by earlier ones, so the order of
 * the queries decides which wins: the folder flag, then the mode's type bits, then symbolic link,
 * then hard link.
 */
#include "archive/core/iteminfo.h"

#include "archive/core/sevenziplib.h"

#include <sys/stat.h>

namespace orvo::archive {

namespace {

ItemKind kindFromMode(std::uint32_t mode) {
    switch (mode & S_IFMT) {
    case S_IFDIR: return ItemKind::Folder;
    case S_IFLNK: return ItemKind::SymbolicLink;
    case S_IFCHR:
    case S_IFBLK:
    case S_IFIFO:
    case S_IFSOCK: return ItemKind::Special;
    default: return ItemKind::File;
    }
}

}  // namespace

ItemInfo readItemInfo(const SevenZipLibrary& lib, sz::IInArchive& archive, std::uint32_t index,
                      std::string_view unnamed) {
    ItemInfo info;
    LibraryValue v(lib);
    // Each call overwrites v, so a result must be taken out (text, flag or number) before the next
    // get.
    auto get = [&](sz::PROPID id) -> LibraryValue& {
        archive.GetProperty(index, id, v.out());
        return v;
    };
    info.path = get(sz::kpidPath).text().value_or("");
    if (info.path.empty()) info.path = std::string(unnamed);
    if (get(sz::kpidIsDir).flag().value_or(false)) info.kind = ItemKind::Folder;
    info.encrypted = get(sz::kpidEncrypted).flag().value_or(false);
    info.size = get(sz::kpidSize).number().value_or(0);

    // The Unix mode comes either on its own or above the Windows attributes.
    std::optional<std::uint32_t> mode;
    if (auto posix = get(sz::kpidPosixAttrib).number()) {
        mode = std::uint32_t(*posix);
    } else if (auto attrib = get(sz::kpidAttrib).number()) {
        // With the Unix extension flag set, the mode sits in the upper 16 bits, so the shift drops
        // the Windows attributes below it.
        if (*attrib & sz::kAttribUnixExtension) mode = std::uint32_t(*attrib >> 16);
    }
    if (mode) {
        // A folder flag from kpidIsDir is kept whatever the mode says, and a mode without type
        // bits leaves the kind alone; the rwx bits are taken either way, e.g. mode 0100755 gives
        // kind File and permissions 0755.
        if (info.kind != ItemKind::Folder && (*mode & S_IFMT) != 0) info.kind = kindFromMode(*mode);
        info.permissions = mode_t(*mode & 0777);
    }
    // Link properties are read last, so a hard link wins over a symbolic link, and either wins
    // over the mode's type.
    if (!get(sz::kpidSymLink).text().value_or("").empty()) info.kind = ItemKind::SymbolicLink;
    if (!get(sz::kpidHardLink).text().value_or("").empty()) info.kind = ItemKind::HardLink;
    return info;
}

}  // namespace orvo::archive
