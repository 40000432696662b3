// [Others] entries. A font is linked into the fonts folder of the user (of
// the system, as root) and the font cache refreshed; libraries, type
// libraries and screen savers have nothing to register here and are only
// recorded; the wallpaper goes into the store.
#include "base/pathrules.h"
#include "setup/core/installentries.h"
#include "setup/core/installsteps.h"
#include "setup/core/placeholders.h"
#include "setup/core/session.h"

#include <cerrno>
#include <climits>
#include <sys/stat.h>
#include <unistd.h>

namespace setup {
namespace {

bool linksTo(const std::string& link, const std::string& target) {
    char buf[PATH_MAX];
    const ssize_t n = ::readlink(link.c_str(), buf, sizeof buf);
    return n > 0 && std::string(buf, size_t(n)) == target;
}

}  // namespace

void InstallEntries::other(InstallRun& run, const OtherEntry& e) {
    SetupSession& s = run.session;
    const std::string file = pathField(s.expand(e.file));
    struct stat st{};
    if (::stat(file.c_str(), &st) != 0) {
        run.errors = true;
        run.job.prompts().error("Setup", FormatMessageText("File not found:<#>%s", file));
        return;
    }
    auto task = [&](int key) { run.view.task(s.language().text("Install", key, "")); };
    const bool logs = run.keepsLog();
    switch (e.kind) {
    case OtherKind::Font: {
        task(7);
        const std::string& folder = s.folders().fonts;
        const std::string link = base::pathrules::join(folder, base::pathrules::fileNameOf(file));
        std::vector<std::string> created;
        const auto failed = createMissingFolders(link, false, s.environment().isRoot,
                                                 [&](const std::string& f) { created.push_back(f); });
        // A font installed into the fonts folder itself needs no link.
        const bool inPlace = link == file;
        if (failed || (!inPlace && !linksTo(link, file) && ::symlink(file.c_str(), link.c_str()) != 0)) {
            run.reportError(21, "", file);
            return;
        }
        commands().runTool({"fc-cache", "-f", folder});
        if (logs && !e.keep) {
            for (const std::string& f : created) run.log.record(UninstallLog::List::Folders, f);
            run.log.append(logsections::Fonts, file);
        }
        break;
    }
    case OtherKind::DllActiveX:
        task(8);
        if (logs && !e.keep) run.log.append(logsections::ActiveX, file);
        break;
    case OtherKind::TypeLibrary:
        task(9);
        if (logs && !e.keep) run.log.append(logsections::TypeLibrary, file);
        break;
    case OtherKind::ScreenSaver:
        if (logs) run.log.append(logsections::ScreenSaver, file);
        break;
    case OtherKind::Wallpaper:
        try {
            RegistryStore& store = s.registry();
            store.writeValue(RegistryRoot::CurrentUser, "Control Panel\\Desktop", "Wallpaper", RegValue::sz(file));
            store.writeValue(RegistryRoot::CurrentUser, "Control Panel\\Desktop", "TileWallpaper", RegValue::sz("0"));
        } catch (const std::exception&) {
        }
        if (logs) run.log.append(logsections::Wallpaper, file);
        break;
    case OtherKind::Unknown: break;
    }
}

}  // namespace setup
