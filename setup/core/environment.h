#pragma once
// Facts about the user and the system that Setup's locations depend on,
// gathered once so tests can supply their own.
#include <string>

namespace setup {

struct SetupEnvironment {
    bool isRoot = false;
    std::string home;
    std::string xdgConfigHome;  // $XDG_CONFIG_HOME, else ~/.config
    std::string xdgDataHome;    // $XDG_DATA_HOME, else ~/.local/share
    std::string tempFolder;     // $TMPDIR, else /tmp
    std::string desktopFolder;  // XDG user folders (user-dirs.dirs), else ~/Desktop ...
    std::string documentsFolder;
    std::string templatesFolder;
    std::string userFullName;   // GECOS name of the user
    std::string systemRegistryFolder = "/var/lib/setup-registry";

    static SetupEnvironment fromProcess();
    // Derives the XDG folders from home alone (tests).
    static SetupEnvironment forHome(const std::string& home, bool isRoot = false);
};

}  // namespace setup
