/*
 * Maps an archive path to the library formats to try and to the folder it unpacks into. formatsFor
 * first looks up the fixed extension table and names any hit after the library format with the
 * same class id. It then appends every library format that lists the bare extension, and the add
 * lambda skips class ids already chosen. archiveFolderName and unpackDestination build the target
 * folder from the file name alone.
 */
#include "archive/core/archiveformats.h"

#include "archive/core/sevenziplib.h"
#include "base/pathrules.h"
#include "base/utf8.h"

namespace orvo::archive {

namespace {

struct TableRow {
    const char* extension;
    std::uint8_t format;
};

// In the order the extensions are tested.
constexpr TableRow kTable[] = {
    {".iso", 0xE7}, {".7z", 0x07}, {".rar", 0x03}, {".zip", 0x01}, {".jar", 0x01}, {".cab", 0x08},
    {".tar", 0xEE}, {".arj", 0x04}, {".z", 0x05},   {".lzh", 0x06}, {".lha", 0x06}, {".msi", 0xE5},
};

}  // namespace

std::optional<sz::GUID> tableFormatFor(std::string_view lowerExtension) {
    for (const TableRow& row : kTable)
        if (lowerExtension == row.extension) return sz::formatClassId(row.format);
    return std::nullopt;
}

std::vector<FormatChoice> formatsFor(const SevenZipLibrary& lib, std::string_view archivePath) {
    const std::string ext = base::utf8::toLower(base::pathrules::extensionOf(archivePath));
    std::vector<FormatChoice> out;
    // The extension must hold its dot plus at least one character, since substr(1) below is taken
    // as the bare extension.
    if (ext.size() < 2) return out;
    // Keeps the first entry for a class id, so a library format that repeats the table's choice is
    // not tried twice.
    auto add = [&](const std::string& name, const sz::GUID& id) {
        for (const FormatChoice& c : out)
            if (c.classId == id) return;
        out.push_back({name, id});
    };
    if (auto id = tableFormatFor(ext)) {
        // Starts as the bare extension and is replaced by the name of a library format that has
        // the table's class id; ".jar" and ".zip" share a table id and so get the same name.
        std::string name = ext.substr(1);
        for (const auto& f : lib.formats())
            if (f.classId == *id) name = f.name;
        add(name, *id);
    }
    const std::string bare = ext.substr(1);
    for (const auto& f : lib.formats())
        for (const std::string& e : f.extensions)
            if (e == bare) add(f.name, f.classId);
    return out;
}

std::string archiveFolderName(std::string_view archivePath) {
    std::string name = base::pathrules::fileNameOf(archivePath);
    const std::string ext = base::pathrules::extensionOf(name);
    if (ext.empty()) return name;
    // Removes every occurrence, not only the suffix: "a.tar.tar" loses both ".tar", and each
    // search resumes where the last erase happened.
    for (size_t at = name.find(ext); at != std::string::npos; at = name.find(ext, at)) name.erase(at, ext.size());
    return name;
}

std::string unpackDestination(std::string_view chosenFolder, std::string_view archivePath) {
    const std::string name = archiveFolderName(archivePath);
    if (name.empty()) return base::pathrules::withoutTrailingSlash(chosenFolder);
    return base::pathrules::join(base::pathrules::withoutTrailingSlash(chosenFolder), name);
}

}  // namespace orvo::archive
