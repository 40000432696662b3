#pragma once
// What the library says about one item of an opened archive.
#include "archive/core/comapi.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <sys/types.h>

namespace orvo::archive {

class SevenZipLibrary;

enum class ItemKind { File, Folder, SymbolicLink, HardLink, Special };

struct ItemInfo {
    std::string path;  // as stored; "/" or "\" separate its parts
    ItemKind kind = ItemKind::File;
    std::optional<mode_t> permissions;  // rwx bits when the archive records them
    bool encrypted = false;
    std::uint64_t size = 0;
};

// `unnamed` stands in for the path of an item stored without one (the
// single stream of a .gz or .Z file).
ItemInfo readItemInfo(const SevenZipLibrary& lib, sz::IInArchive& archive, std::uint32_t index,
                      std::string_view unnamed);

}  // namespace orvo::archive
