/*
 * Turns a parsed shortcut into something started: planLaunch chooses between an address and an
 * argument list, and launch reads the file, looks for a console only when the plan needs one, then
 * passes the plan to the opener or to startDetached.
 */
#include "launch/core/launcher.h"

#include "base/desktopentry.h"
#include "base/process.h"

namespace launch {

LaunchPlan planLaunch(const LauncherFile& launcher, const std::string& launcherPath,
                      const base::process::Console* console) {
    LaunchPlan plan;
    // A Link plan leaves argv empty, and launch tells the two kinds apart only by url being
    // non-empty.
    if (launcher.type == LauncherType::Link) {
        plan.url = launcher.url;
        return plan;
    }
    try {
        // Field codes are filled from the icon, the name and the file's own path; a malformed Exec
        // is rethrown with that path in front.
        plan.argv = base::desktopentry::splitExec(launcher.exec, {launcher.icon, launcher.name, launcherPath});
    } catch (const base::desktopentry::DesktopEntryError& e) {
        throw LauncherError(launcherPath + ": " + e.what());
    }
    plan.workingFolder = launcher.workingFolder;
    if (launcher.terminal) {
        // The console check comes after splitting, so a bad Exec is reported before a missing
        // terminal program.
        if (!console) throw LauncherError(launcherPath + ": no terminal program is installed to run it in");
        plan.argv = base::process::inConsole(*console, plan.argv);
    }
    return plan;
}

void launch(const std::string& launcherPath, const OpenUrl& openUrl) {
    const LauncherFile launcher = readLauncherFile(launcherPath);
    std::optional<base::process::Console> console;
    // Only terminal Applications search for a console; otherwise planLaunch gets nullptr and never
    // needs it.
    if (launcher.type == LauncherType::Application && launcher.terminal) console = base::process::findConsole();
    const LaunchPlan plan = planLaunch(launcher, launcherPath, console ? &*console : nullptr);
    if (!plan.url.empty()) openUrl(plan.url);
    else base::process::startDetached(plan.argv, plan.workingFolder);
}

}  // namespace launch
