#pragma once
// Assembles a setup package: the setup executable, the ten-digit length of the
// setup data cabinet, that cabinet, one cabinet per installed file in the
// order of the [Files] keys "0", "1", ..., and the trailer "ZYX" + the
// executable's length. The cabinets are MSZIP cabinets made by gcab straight
// from the source files (streamed, never read whole); each stored file keeps
// its modification time, its read-only attribute and, as the run mark, its
// execute bit. Each file cabinet's length goes into its [Files] entry, and
// FilesCount and FilesSize into [Setup]; no other byte of the script changes.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace setup::tools {

class BuildError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct PackageInput {
    std::string setupExecutable;
    std::string dataFolder;          // kusetup.ini, language files, pictures ...
    std::vector<std::string> files;  // the files to install
    std::string output;
    std::string gcab = "gcab";
};

struct PackedFile {
    std::string source;
    uint64_t size = 0;
    uint64_t cabinetLength = 0;
};

struct PackageSummary {
    uint64_t imageLength = 0;
    uint64_t dataCabinetLength = 0;
    std::vector<PackedFile> files;  // in [Files] order
    uint64_t filesSize = 0;
};

// [Files] entries of the script are matched to the given files by the file
// name of their target path. Their keys must be "0", "1", ... without a gap or
// a repeat, because Setup reads the entries by number and the cabinets by
// position. A script without [Files] gets one entry
// "<InstallDir>\name?length?Overwrite?Yes" per file, in the order given.
// The data folder itself is not changed. Throws BuildError.
PackageSummary buildPackage(const PackageInput& input);

}  // namespace setup::tools
