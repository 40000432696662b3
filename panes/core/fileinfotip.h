#pragma once
// The texts of the file info tips: lines separated by a lone carriage
// return. Facts that need the platform (type names, time texts, the zip
// directory) are gathered by the caller and passed in.
#include <cstdint>
#include <string>
#include <vector>

namespace panes {

enum class TipPane { Primary, Extra };

struct FileTipFacts {
    std::string name;
    std::string typeName;
    uint64_t size = 0;
    std::string created;   // time texts in the short date and long time formats
    std::string modified;
    uint32_t attributes = 0;  // base::fileattr bits
};

// The six lines of a file's tip; the extra pane's first two labels are shorter.
std::string fileTipText(const FileTipFacts& facts, TipPane pane, const std::string& group);

// "Read-Only Hidden " for the bits set, in the order Read-Only, Hidden, System, Archive.
std::string attributeWords(uint32_t attributes);

// At most this many entries are listed for a zip archive.
inline constexpr std::size_t kTipZipEntries = 20;
// The listing appended to a zip archive's tip: `firstNames` holds the first
// entries' full names (at most kTipZipEntries are used), `total` the number
// of entries in the archive.
std::string zipListingText(const std::vector<std::string>& firstNames, long total);

// A folder's two lines with its total size.
std::string folderTipText(const std::string& name, int64_t size, const std::string& group);
// A folder whose walk was stopped early: the size counted so far is a lower bound.
std::string cappedFolderTipText(const std::string& name, int64_t sizeSoFar, const std::string& group);

}  // namespace panes
