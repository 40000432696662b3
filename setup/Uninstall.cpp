// Uninstall: removes what Setup installed, as the uninstall log beside it
// ("Uninstall.ini") records it. "Uninstall /S" asks nothing; a log elsewhere
// can be named as the last argument.
#include "base/inifile.h"
#include "base/pathrules.h"
#include "setup/QtSetupUi.h"
#include "setup/core/consoleprompts.h"
#include "setup/core/package.h"
#include "setup/core/uninstalllog.h"
#include "setup/core/uninstaller.h"
#include "setup/runcommand.h"

#include <QApplication>

#include <iostream>
#include <unistd.h>

namespace {

// Either display variable being non-empty counts as a display.
bool hasDisplay() { return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"); }

}  // namespace

int main(int argc, char** argv) {
    bool silent = false;
    std::string logPath;
    for (int i = 1; i < argc; ++i) {
        // Every argument other than /S is taken as the log path, so of several the last one wins.
        if (QByteArray(argv[i]).compare("/S", Qt::CaseInsensitive) == 0) silent = true;
        else logPath = argv[i];
    }
    // Without a display, Qt's offscreen platform lets QApplication start; a platform the user
    // chose is kept.
    if (!hasDisplay() && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (logPath.empty())
        logPath = base::pathrules::join(base::pathrules::parentOf(setup::ownExecutablePath()), setup::kLogName);

    // The log's own silent flag counts as "/S". Silent, every message goes to
    // standard error and a file changed since installation is kept.
    base::IniFile log(base::IniFile::Mode::PrivateProfile);
    // The log is loaded here only for this flag; a log that does not load leaves silent as the
    // arguments set it.
    silent |= log.load(logPath) && log.readString(setup::logsections::General, "SilentMode", "") == "1";
    setup::ConsolePrompts console(std::cerr);
    QtSetupUi windowPrompts;
    // Message boxes are used only when a display exists and the run is not silent; otherwise every
    // prompt goes to standard error.
    base::Prompts& prompts = hasDisplay() && !silent ? static_cast<base::Prompts&>(windowPrompts) : console;
    setup::SystemCommandStarter commands;
    setup::Uninstaller uninstaller(setup::SetupEnvironment::fromProcess(), prompts, commands);
    try {
        uninstaller.load(logPath);
    } catch (const setup::UninstallError& e) {
        prompts.error("Uninstall", e.what());
        return 1;
    }
    const std::string caption = uninstaller.message(0);
    // A log marked Admin needs an effective root user; anyone else stops before anything is
    // removed.
    if (uninstaller.flag("Admin") && ::geteuid() != 0) {
        prompts.error(caption, uninstaller.message(6));
        return 1;
    }
    // A refused confirmation exits with 0, since nothing failed.
    if (!silent && !prompts.yesNo(caption, uninstaller.message(1))) return 0;

    const setup::UninstallOutcome outcome = uninstaller.run();
    if (!outcome.leftBehind.empty()) {
        std::string text = "These items could not be removed:\n";
        for (const std::string& item : outcome.leftBehind) text += "\n" + item;
        prompts.information(caption, text);
    } else if (!silent) {
        prompts.information(caption, uninstaller.message(2));
    }
    // Exit code 0 means everything was removed and 2 means items were left behind; silent runs
    // stop here, before the web page and restart questions.
    if (silent) return outcome.leftBehind.empty() ? 0 : 2;
    const std::string page = uninstaller.generalValue("UninstallURL");
    if (!page.empty() && prompts.yesNo(caption, uninstaller.message(3))) RunCommandLine(page);
    if (uninstaller.flag("UninstallRestart") && prompts.yesNo(caption, uninstaller.message(5))) restartComputer();
    return outcome.leftBehind.empty() ? 0 : 2;
}
