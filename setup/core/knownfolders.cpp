/*
 * Maps each special folder from the environment: as root, machine-wide folders lie under /opt,
 * /usr/local, /var/lib and /etc/xdg; otherwise they fall back to the user's home and XDG folders,
 * so each "common" folder equals the user's own.
 */
#include "setup/core/knownfolders.h"

#include "base/pathrules.h"

namespace setup {

SpecialFolders SpecialFolders::from(const SetupEnvironment& env) {
    using base::pathrules::join;
    const bool root = env.isRoot;
    SpecialFolders f;
    f.programFiles = root ? "/opt" : join(env.home, ".local/opt");
    f.commonFiles = root ? "/usr/local/share" : env.xdgDataHome;
    // These two are fixed whether or not Setup runs as root; fields not set here stay empty.
    f.windowsDir = "/usr";
    f.systemDir = "/usr/lib";
    f.tempDir = env.tempFolder;
    f.fonts = root ? "/usr/local/share/fonts" : join(env.xdgDataHome, "fonts");
    f.myDocuments = env.documentsFolder;
    f.templates = env.templatesFolder;
    f.appData = env.xdgConfigHome;
    f.localAppData = env.xdgDataHome;
    f.commonAppData = root ? "/var/lib" : env.xdgDataHome;
    f.desktop = env.desktopFolder;
    f.startMenu = join(env.xdgDataHome, "applications");
    f.programsMenu = f.startMenu;
    f.startUp = join(env.xdgConfigHome, "autostart");
    f.commonStartMenu = root ? "/usr/local/share/applications" : f.startMenu;
    f.commonProgramsMenu = f.commonStartMenu;
    f.commonStartUp = root ? "/etc/xdg/autostart" : f.startUp;
    return f;
}

}  // namespace setup
