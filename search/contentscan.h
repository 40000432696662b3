#pragma once
// Looks for a phrase inside one file. The encoding comes from the byte-order
// mark; the file is read in blocks and every occurrence is considered,
// including overlapping ones and ones that straddle two blocks.
#include "search/contentcriteria.h"

#include <cstddef>
#include <string>

namespace search {

enum class ScanResult { Found, NotFound, Failed };

constexpr size_t kContentBlockSize = 61440;

ScanResult scanFileForPhrase(const std::string& path, const TStringVariants& phrase, TContentSearchOptions options);
// The same for `name` inside the folder open as `folderFd`.
ScanResult scanFileAtForPhrase(int folderFd, const std::string& name, const TStringVariants& phrase,
                               TContentSearchOptions options);
// The same on an open descriptor positioned at the start of the file.
ScanResult scanFdForPhrase(int fd, const TStringVariants& phrase, TContentSearchOptions options);

}  // namespace search
