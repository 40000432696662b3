#pragma once
// Which of the library's formats opens an archive, chosen by its extension,
// and where the archive is unpacked.
#include "archive/core/comapi.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvo::archive {

class SevenZipLibrary;

// The program's own table (".iso", ".7z", ".rar", ".zip", ".jar", ".cab",
// ".tar", ".arj", ".z", ".lzh", ".lha", ".msi") for a lower-case extension with its dot.
std::optional<sz::GUID> tableFormatFor(std::string_view lowerExtension);

struct FormatChoice {
    std::string name;  // the library's name for it ("7z", "tar", …)
    sz::GUID classId;
};

// The formats to try for the archive, in order: the table's entry for its
// extension, then every other format of the library that claims the
// extension (".rar" also tries Rar5, ".gz" is the library's alone). Empty
// when nothing claims it: the archive type is not supported.
std::vector<FormatChoice> formatsFor(const SevenZipLibrary& lib, std::string_view archivePath);

// The archive's file name with every occurrence of its extension text
// removed (case as it is): "data.tar.tar" -> "data".
std::string archiveFolderName(std::string_view archivePath);
// The chosen folder + "/" + archiveFolderName (the chosen folder itself when that name is empty).
std::string unpackDestination(std::string_view chosenFolder, std::string_view archivePath);

}  // namespace orvo::archive
