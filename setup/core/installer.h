#pragma once
// RunInstallation: the work behind the wizard's installing page and the whole
// of a silent installation. It installs the [Files] entries from their
// cabinets with their exist modes, creates the shortcuts, runs the other
// entries, keeps the uninstall log, writes the uninstall entry, and leaves the
// log as "Uninstall.ini" in the destination folder.
//
// It runs as a job: the job's cancel request is the abort request, its
// progress is the progress bar (0 to 100), and every question and error goes
// through the job's prompt service. Ending the setup on the way (AbortSetup)
// throws SetupAborted; files installed so far stay, nothing is left half
// written, and the caller removes the setup data folder and ends the program.
#include "base/job.h"
#include "setup/core/scriptentries.h"
#include "setup/core/uninstalllog.h"

#include <exception>
#include <string>
#include <string_view>

namespace setup {

class SetupSession;

// AbortSetup: the installation ends and so does the program.
class SetupAborted : public std::exception {
public:
    const char* what() const noexcept override { return "the setup was aborted"; }
};

// What the wizard's check boxes and the destination field say.
struct InstallChoices {
    bool destinationLocked = false;  // the destination cannot be changed (upgrade in place)
    bool noProgramGroup = false;     // "Don't create a Program Group" ticked
    bool desktopShown = false, desktopTicked = false;
    bool quickLaunchShown = false, quickLaunchTicked = false;
    bool associationShown = false, associationTicked = false;
    std::string installDate;  // "yyyymmdd"; today when empty
};

// The two captions of the installing page: the task and the file at work.
class InstallView {
public:
    virtual ~InstallView() = default;
    virtual void task(const std::string& text) = 0;
    virtual void file(const std::string& text) = 0;
};

class InstallRun;

// The handlers of the other installation entries ([Extensions], [Registry],
// [INI], [Environments], [Others], [Commands]). Each may record in the log,
// report an error through the run and set its errors flag. The defaults do
// nothing; RunInstallation without handlers uses InstallEntries.
class EntryHandlers {
public:
    virtual ~EntryHandlers() = default;
    virtual void extension(InstallRun&, const ExtensionEntry&) {}
    virtual void registry(InstallRun&, const RegistryEntry&) {}
    virtual void ini(InstallRun&, const IniEntry&) {}
    virtual void environment(InstallRun&, const EnvironmentEntry&) {}
    virtual void environmentChanged(InstallRun&) {}
    virtual void other(InstallRun&, const OtherEntry&) {}
    virtual void command(InstallRun&, const CommandEntry&) {}
};

// The state of one run, as the steps and the entry handlers share it.
class InstallRun {
public:
    InstallRun(SetupSession& session, const InstallChoices& choices, InstallView& view, base::JobContext& job)
        : session(session), choices(choices), view(view), job(job) {}

    SetupSession& session;
    const InstallChoices& choices;
    InstallView& view;
    base::JobContext& job;
    UninstallLog log;
    bool errors = false;

    bool keepsLog() const;  // the script's Uninstall flag
    // A language text of [Messages] (its default when the key is missing),
    // formatted with argument, shown with caption "Setup" and the error icon.
    void showError(int messageKey, std::string_view fallback, std::string_view argument);
    // The same, and the errors flag is set.
    void reportError(int messageKey, std::string_view fallback, std::string_view argument);
    std::string messageText(int messageKey, std::string_view fallback, std::string_view argument) const;
    // AbortSetup.
    [[noreturn]] void abort() const { throw SetupAborted(); }
};

struct InstallResult {
    bool errors = false;     // the finish page shows its warning
    bool cancelled = false;  // the abort request came after the file phase: the program ends
};

InstallResult RunInstallation(SetupSession& session, const InstallChoices& choices, InstallView& view,
                              base::JobContext& job, EntryHandlers* handlers = nullptr);

// A path for the installing page: unchanged up to 60 characters, otherwise its
// first three folder levels, "/../" and its file name.
std::string shortPathForDisplay(std::string_view path);

// The destination as the installation uses it: blanks trimmed, one trailing
// "/" dropped, a relative folder taken from the user's home folder.
std::string normalisedDestination(std::string_view field, const std::string& home);

}  // namespace setup
