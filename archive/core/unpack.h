#pragma once
// Unpacking an archive through the 7-Zip library, as a job: the archive is
// unpacked into a folder named after it inside the chosen folder.
#include "archive/core/iteminfo.h"
#include "archive/core/unpackreport.h"

#include <optional>
#include <string>
#include <vector>

namespace base {
class JobContext;
}

namespace orvo::archive {

struct UnpackRequest {
    std::string archivePath;
    std::string chosenFolder;
    // Offered whenever the library asks; without one the job asks through
    // its prompts (once) when the library first asks.
    std::optional<std::string> password;
    std::string libraryPath;  // SevenZipLibrary::locate(program folder)
};

// Unpacks everything it may. Items that fail or are refused are in the
// report; the archive as a whole failing throws EArchiveTypeNotSupported,
// ESevenZipLibrary or EArchiveOpen (nothing written), and a cancel throws
// base::JobCancelled (finished items stay, the one in progress is removed).
UnpackReport unpackArchive(const UnpackRequest& request, base::JobContext& job);

struct ListedItem {
    std::string path;
    ItemKind kind = ItemKind::File;
    std::uint64_t size = 0;
    bool encrypted = false;
};

// The items as the library lists them (a tar inside a compressed stream is
// read through to list it). Throws as unpackArchive does.
std::vector<ListedItem> listArchive(const UnpackRequest& request, base::JobContext& job);

}  // namespace orvo::archive
