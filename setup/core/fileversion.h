#pragma once
// The file version of a Windows program or library (its version resource's
// fixed part), and the "is the new file newer" rule that the exist mode
// "OVERWRITE ONLY IF NEWER" uses.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace setup {

using FileVersion = std::array<uint16_t, 4>;

// The four numbers of a PE file's version resource; nullopt for any other
// file or one without a version. Reads only the headers and the resource tree.
std::optional<FileVersion> fileVersionOf(const std::string& path);

// IsNewerFile: a greater version makes the new file newer; otherwise (equal or
// smaller versions, or a file without one) the later modification time does.
bool IsNewerFile(const std::string& newFile, const std::string& existingFile);

}  // namespace setup
