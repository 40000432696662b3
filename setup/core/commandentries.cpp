// [Commands] entries and the uninstall-time commands of the log. Programs are
// started as argument lists: the parameters are split like a command line
// (desktopentry's splitArguments), never handed to a shell.
#include "base/pathrules.h"
#include "base/utf8.h"
#include "setup/core/desktopentry.h"
#include "setup/core/installentries.h"
#include "setup/core/placeholders.h"
#include "setup/core/session.h"

#include <sys/stat.h>
#include <unistd.h>

namespace setup {
namespace {

bool isFile(const std::string& path) {
    struct stat st{};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// A regular file that the process may execute.
bool isProgram(const std::string& path) { return isFile(path) && ::access(path.c_str(), X_OK) == 0; }

// Every occurrence of `what` in `text`, in any case, replaced by `by`.
std::string replacedNoCase(std::string text, std::string_view what, std::string_view by) {
    if (what.empty()) return text;
    const std::string folded = base::utf8::toLower(what);
    for (size_t at = 0; at + what.size() <= text.size();) {
        if (base::utf8::toLower(std::string_view(text).substr(at, what.size())) == folded) {
            text.replace(at, what.size(), by);
            at += by.size();
        } else {
            ++at;
        }
    }
    return text;
}

bool containsNoCase(std::string_view text, std::string_view what) {
    return base::utf8::toLower(text).find(base::utf8::toLower(what)) != std::string::npos;
}

// The program's parent folder is passed as the working folder. A waited command always goes to
// runAndWait, whether or not the program is an executable file.
bool start(const std::string& program, const std::vector<std::string>& args, bool wait, CommandStarter& commands) {
    std::vector<std::string> argv{program};
    argv.insert(argv.end(), args.begin(), args.end());
    const std::string folder = base::pathrules::parentOf(program);
    if (wait) return commands.runAndWait(argv, folder);
    // A program starts with its parameters; a document or address opens in its program.
    if (isProgram(program)) return commands.start(argv, folder);
    return commands.open(program);
}

}  // namespace

bool runCommandEntry(const SetupSession& s, UninstallLog* log, CommandPhase phase, const CommandEntry& e,
                     CommandStarter& commands, bool is64Bit, const std::string& dataArchive) {
    // A command bound to one platform is skipped on the other. The false return means nothing was
    // started.
    if ((e.platform == Platform::X86 && is64Bit) || (e.platform == Platform::X64 && !is64Bit)) return false;
    // At start-up, only before-installation commands run. During installation, uninstall-time
    // commands are logged instead of started, and only after-installation commands run.
    if (phase == CommandPhase::StartUp) {
        if (e.time != CommandTime::BeforeInstallation) return false;
    } else {
        if (e.time == CommandTime::BeforeUninstallation || e.time == CommandTime::AfterUninstallation) {
            if (log) {
                // The log line joins the expanded program path, the expanded parameters, and the
                // window-state and wait texts upper-cased, separated by the field separator.
                const std::string sep(kFieldSeparator);
                log->append(e.time == CommandTime::BeforeUninstallation ? logsections::ExecBeforeUninstall
                                                                        : logsections::ExecAfterUninstall,
                            pathField(s.expand(e.program)) + sep + s.expand(e.parameters) + sep +
                                base::utf8::toUpper(e.windowStateText) + sep + base::utf8::toUpper(e.waitText));
            }
            return false;
        }
        if (e.time != CommandTime::AfterInstallation) return false;
    }
    const std::string program = pathField(s.expand(e.program));
    std::vector<std::string> args = splitArguments(s.expand(e.parameters));

    // A data archive chosen at start-up stands in for a missing "<CurrentDir>/data.zip".
    const std::string raw = e.program + " " + e.parameters;
    // The placeholder path is compared in two forms: as expanded, and as converted by pathField.
    const std::string written = s.expand("<CurrentDir>\\data.zip"), packed = pathField(written);
    // The chosen archive only stands in when the raw text extracts "<CurrentDir>\data.zip" with
    // "x" (in any case), the chosen file exists and the packed one does not.
    if (!dataArchive.empty() && isFile(dataArchive) && !isFile(packed) &&
        containsNoCase(raw, "x \"<CurrentDir>\\data.zip\"")) {
        // Both forms are replaced in each argument, in any case.
        for (std::string& a : args) a = replacedNoCase(replacedNoCase(a, written, dataArchive), packed, dataArchive);
    }
    return start(program, args, e.wait, commands);
}

bool runLoggedCommand(const LoggedCommand& c, CommandStarter& commands) {
    return start(c.program, splitArguments(c.parameters), c.wait, commands);
}

// Falls back to the system starter when the services supply none.
CommandStarter& InstallEntries::commands() { return services_.commands ? *services_.commands : system_; }

InstallEntries::InstallEntries(EntryServices services) : services_(std::move(services)) {}

// Passes the run's log, so uninstall-time entries are recorded rather than started.
void InstallEntries::command(InstallRun& run, const CommandEntry& e) {
    runCommandEntry(run.session, &run.log, CommandPhase::Installation, e, commands(), services_.is64Bit,
                    services_.dataArchive);
}

}  // namespace setup
