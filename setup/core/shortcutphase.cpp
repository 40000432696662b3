// The shortcuts of RunInstallation and the uninstall entry.
#include "base/pathrules.h"
#include "setup/core/desktopentry.h"
#include "setup/core/installsteps.h"
#include "setup/core/session.h"

#include <ctime>
#include <sys/stat.h>

namespace setup {
namespace {

bool contains(const std::string& text, const char* token) { return text.find(token) != std::string::npos; }

bool exists(const std::string& path) {
    struct stat st{};
    return ::stat(path.c_str(), &st) == 0;
}

// True only strictly below, at a separator: "/h/Desktop/a" is below "/h/Desktop", while
// "/h/Desktop2" and "/h/Desktop" itself are not.
bool isBelow(const std::string& path, const std::string& folder) {
    return !folder.empty() && path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0 &&
           path[folder.size()] == '/';
}

// Local date as eight digits, year then month then day.
std::string today() {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    ::localtime_r(&now, &tm);
    char text[16];
    std::strftime(text, sizeof text, "%Y%m%d", &tm);
    return text;
}

void createShortcut(InstallRun& run, const std::string& value) {
    SetupSession& s = run.session;
    const InstallChoices& c = run.choices;
    // The tests look at the value as written, with the letter case as written.
    if (contains(value, "<ProgramGroup>") && c.noProgramGroup) return;
    // Matches every placeholder whose name ends in "Desktop"; the shortcut is skipped only when
    // the desktop option was shown and left unticked, so a hidden option keeps it.
    if (contains(value, "Desktop>") && c.desktopShown && !c.desktopTicked) return;
    if (contains(value, "<QuickLaunch>") && c.quickLaunchShown && !c.quickLaunchTicked) return;
    const auto f = splitFields(value, kFieldSeparator);
    // Entries without exactly eight fields are skipped silently; only the first six are read here.
    if (f.size() != 8) return;

    ShortcutSpec shortcut{pathField(s.expand(f[0])), pathField(s.expand(f[1])), s.expand(f[2]), s.expand(f[3]),
                          pathField(s.expand(f[4])), pathField(s.expand(f[5]))};
    // The shortcut is written as a launcher file whose path is derived from the link path, and
    // that path is what the view, the folder checks and the log use.
    const std::string launcher = desktopFilePathFor(shortcut.linkPath);
    run.view.file(shortPathForDisplay(launcher));
    // A placeholder without a counterpart here ("<QuickLaunch>") leaves no folder: never write into "/".
    const std::string folder = base::pathrules::parentOf(launcher);
    if (folder.empty() || folder == "/") {
        run.reportError(16, "Error creating shortcut:", launcher);
        return;
    }
    // Each folder created on the way is logged so the uninstaller can remove it; the result names
    // the folder that could not be created.
    auto failed = createMissingFolders(launcher, false, s.environment().isRoot, [&](const std::string& created) {
        if (run.keepsLog()) run.log.record(UninstallLog::List::Folders, created);
    });
    if (failed) {
        run.reportError(13, "Error creating directory:", *failed);
        return;
    }
    // An empty working folder becomes the target's folder, but only when the target exists now.
    if (shortcut.workingFolder.empty() && exists(shortcut.target))
        shortcut.workingFolder = base::pathrules::parentOf(shortcut.target);
    // Desktops here start a launcher on the desktop only when it is executable.
    const std::string& desktop = s.folders().desktop;
    // Mode 0755 for the desktop folder or anything below it, 0644 elsewhere.
    const unsigned mode = folder == desktop || isBelow(folder, desktop) ? 0755 : 0644;
    try {
        writeDesktopEntry(shortcut, mode);
    } catch (const std::exception&) {
        run.reportError(16, "Error creating shortcut:", launcher);
        return;
    }
    // Logged only after the launcher was written.
    if (run.keepsLog()) run.log.record(UninstallLog::List::Files, launcher);
}

}  // namespace

// One attempt per [Shortcuts] value, in script order; a failure is reported and the next value
// still runs.
void createShortcuts(InstallRun& run) {
    for (const std::string& value : run.session.script().listValues(sections::Shortcuts)) createShortcut(run, value);
}

// Writes the product's uninstall entry under the local-machine root, keyed by the app name, and
// records the key in the uninstall log.
void writeUninstallEntry(InstallRun& run) {
    SetupSession& s = run.session;
    const SetupScript& script = s.script();
    const std::string key = uninstallEntryKey(script.text(keys::AppName));
    const std::string fullName = std::string(registryRootName(RegistryRoot::LocalMachine)) + "\\" + key;
    const auto mainExecutable = run.log.ini().value(logsections::General, "MainExecutable");
    RegistryStore& store = s.registry();
    const RegistryRoot root = RegistryRoot::LocalMachine;
    auto text = [&](const char* name, const std::string& value) { store.writeValue(root, key, name, RegValue::sz(value)); };
    auto number = [&](const char* name, uint32_t value) { store.writeValue(root, key, name, RegValue::fromDword(value)); };
    auto writeEntry = [&] {
        store.createKey(root, key);
        text("DisplayName", productTitle(script));
        text("DisplayVersion", script.text(keys::AppVersion));
        if (mainExecutable) text("DisplayIcon", *mainExecutable);
        text("InstallLocation", s.wizard().installDir);
        // Kilobytes, with a negative FilesSize clamped to 0: 5242880 bytes gives 5120.
        number("EstimatedSize", uint32_t(uint64_t(std::max(0LL, script.integer(keys::FilesSize))) / 1024));
        // The install date chosen by the run wins; otherwise today's date.
        text("InstallDate", run.choices.installDate.empty() ? today() : run.choices.installDate);
        text("HelpLink", s.expand(script.text(keys::SupportLink)));
        text("Publisher", script.text(keys::CompanyName));
        text("UninstallString", pathField(s.expand("<InstallDir>\\Uninstall.exe")));
        text("URLInfoAbout", s.expand(script.text(keys::WebSite)));
        number("NoModify", 1);
        number("NoRepair", 1);
        number("NoRemove", 0);
    };
    try {
        // One lock, load and save for the whole entry.
        store.batch(writeEntry);
    } catch (const std::exception&) {
        run.reportError(15, "", fullName);
    }
    // Appended even when writing failed, so the uninstaller still tries to remove the key.
    run.log.append(logsections::RegistryKeys, fullName);
}

}  // namespace setup
