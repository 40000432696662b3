#pragma once
// What runs before the wizard's first page: the system checks and the
// prerequisites (a missing one can be installed on the spot and is then
// tested again), and an installed earlier version of the product (removed by
// its own uninstaller first, or installed over in place). Every refusal ends
// the setup: SetupAborted, after the message that says why.
#include "setup/core/scriptentries.h"

#include <optional>
#include <string>
#include <vector>

namespace base {
class Prompts;
}

namespace setup {

class SetupSession;
class SystemProbe;

// An earlier installation that this one goes over in place.
struct PreviousVersion {
    std::string destination;                  // fixed for the rest of the run
    std::optional<std::string> programGroup;  // the only group offered, when the old log names one
};

class StartupChecks {
public:
    StartupChecks(SetupSession& session, SystemProbe& probe, base::Prompts& prompts);

    // Every check, until all pass (a retry or an installed prerequisite checks again).
    void CheckSystem();
    // One [Prerequisites] entry, again after its installer ran, until it is present.
    void CheckCustomPrerequisite(const PrerequisiteEntry& entry);
    // Runs a command line "file /parameters": with wait, an existing file runs
    // to its end and the result is true; otherwise (after a warning, with warn)
    // the file or the address opens and the result is false.
    bool RunCommandLine(const std::string& text, bool wait, bool warn);
    // With UpgradeMode 0: the uninstall entry of the product is looked up; its
    // uninstaller runs first (after a question), or the installation goes over
    // it in place (the result). Nothing found: a normal installation, or the
    // end when the script only updates.
    std::optional<PreviousVersion> FindPreviousVersion();

    // The uninstaller an uninstall entry names: the whole text when it is an
    // existing file, else the text split into a program that exists and its
    // arguments. Empty when it names no existing program.
    static std::vector<std::string> uninstallCommand(const std::string& uninstallString);

private:
    [[noreturn]] void refuse(int key, const std::string& argument = "");
    // The question for a missing prerequisite; true when its installer ran and the check should run again.
    bool offerInstaller(int key, const std::string& argument, const std::string& installer);
    std::string caption() const;
    std::string message(int key, const std::string& argument) const;

    SetupSession& session_;
    SystemProbe& probe_;
    base::Prompts& prompts_;
};

}  // namespace setup
