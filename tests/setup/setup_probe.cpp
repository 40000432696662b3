// A stand-in for the Setup program in package tests: it unpacks the package
// appended to its own file, installs every [Files] entry below the folder named
// by its first argument (skipping the entry whose index is the second), and
// removes the setup data folder on every way out.
//   exit 0 done, 10 + code corrupt package, 3 corrupt [Files] entry, 4 extraction failed
#include "setup/core/cabinet.h"
#include "setup/core/package.h"
#include "setup/core/placeholders.h"
#include "setup/core/script.h"
#include "setup/core/scriptentries.h"
#include "setup/core/setupfolder.h"

#include "base/pathrules.h"

#include <cstdlib>
#include <iostream>

namespace {

struct RemoveOnExit {
    std::string folder;
    ~RemoveOnExit() { setup::RemoveSetupFolder(folder); }
};

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return 2;
    const std::string destination = argv[1];
    const long long skip = argc > 2 ? std::atoll(argv[2]) : -1;

    setup::SetupData data;
    try {
        data = setup::unpackSetupData(setup::ownExecutablePath(), setup::temporaryFolder());
    } catch (const setup::PackageError& e) {
        std::cerr << "The setup file is corrupt. Code: " << e.code() << " (" << e.what() << ")\n";
        return 10 + e.code();
    }
    RemoveOnExit cleanup{data.folder};

    setup::SetupScript script;
    script.load(base::pathrules::join(data.folder, setup::kScriptName));
    setup::PayloadReader payload(data.exePath, data.payloadPointer);
    const std::string cab = base::pathrules::join(data.folder, setup::kFileCabinetName);
    for (long long k = 0; k < script.integer(setup::keys::FilesCount); ++k) {
        auto entry = setup::fileEntry(script, k);
        if (entry.status == setup::FileEntryResult::Status::Missing) continue;
        if (entry.status == setup::FileEntryResult::Status::Corrupt) return 3;
        if (k != skip) {
            std::string target = setup::replaceAllNoCase(entry.entry.target, "<InstallDir>", destination);
            for (char& c : target)
                if (c == '\\') c = '/';
            try {
                payload.copyCabinet(entry.entry.cabinetLength, cab);
                setup::ExtractCabinet(cab, base::pathrules::parentOf(target));
            } catch (const std::exception& e) {
                std::cerr << e.what() << "\n";
                return 4;
            }
        }
        payload.advance(entry.entry.cabinetLength);
    }
    return 0;
}
