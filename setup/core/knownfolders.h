#pragma once
// The Windows special folders Setup's placeholders name, mapped to Linux
// locations. Machine-wide folders are system folders when Setup runs as root
// and the user's own equivalents otherwise. A folder without an analogue is
// empty (a value that cannot be found).
#include "setup/core/environment.h"

#include <string>

namespace setup {

struct SpecialFolders {
    std::string programFiles, commonFiles;
    std::string windowsDir, systemDir, tempDir;
    std::string fonts, myDocuments, templates;
    std::string appData, localAppData, commonAppData;
    std::string desktop, startMenu, programsMenu, startUp;
    std::string commonStartMenu, commonProgramsMenu, commonStartUp;
    // No analogue on Linux: always empty.
    std::string commonDesktop, commonMyDocuments, commonTemplates;
    std::string sendTo, favorites, commonFavorites;

    static SpecialFolders from(const SetupEnvironment& env);
};

}  // namespace setup
