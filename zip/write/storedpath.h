#pragma once
// The folder an added file is stored under, and the path it is compared by
// when an update looks for its entry. Both follow the path options of the
// component; paths are absolute Linux paths.
#include <string>
#include <string_view>
#include <vector>

namespace orvo::zip {

struct PathOptions {
    bool storePaths = false;
    bool relativePaths = false;
    bool storeVolumes = false;
    std::string rootDir;                        // with a trailing "/", or empty
    std::vector<std::string> relativePathList;  // prefixes removed under relativePaths
};

// "" without storePaths; otherwise the file's folder with a trailing "/",
// less the first matching relative-path prefix (case-insensitive) and, unless
// storeVolumes, less one leading "/". A file in "/" gets "".
std::string storedFolderFor(std::string_view path, const PathOptions& o);

// The folder part with an appended "/", less as many leading characters as
// rootDir has (relativePaths) or else, unless storeVolumes, less its first
// character; then the file name. For a file directly in "/" this keeps a "/"
// in front, so such a file never matches its own entry (the entry is then
// kept and the file skipped as a duplicate).
std::string comparisonPathFor(std::string_view path, const PathOptions& o);

}  // namespace orvo::zip
