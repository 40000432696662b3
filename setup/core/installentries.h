#pragma once
// The handlers of the installation entries besides files and shortcuts:
// [Registry] and [Environments] values in the registry store, [INI] values,
// [Extensions] as store keys and freedesktop file types, [Others] (fonts into
// the user's fonts folder; libraries, type libraries and screen savers only
// recorded; the wallpaper in the store) and [Commands]. Each records in the
// uninstall log what its uninstaller must undo; each failure shows its
// message and sets the run's errors flag, and the next entry follows.
#include "base/inifile.h"
#include "setup/core/commandstarter.h"
#include "setup/core/environment.h"
#include "setup/core/installer.h"

#include <string>
#include <vector>

namespace setup {

class UninstallLog;

struct EntryServices {
    CommandStarter* commands = nullptr;  // the system's when null
    bool is64Bit = is64BitSystem();
    // The file chosen at start-up in place of "<CurrentDir>/data.zip" ("" = none).
    std::string dataArchive;
    // The folders of the shared MIME database (XDG_DATA_DIRS); from the process when empty.
    std::vector<std::string> mimeDataFolders;
};

// A variable as the login profile sets it.
struct ShellVariable {
    std::string name, value;
    EnvironmentMode mode = EnvironmentMode::Unknown;
};

class InstallEntries : public EntryHandlers {
public:
    explicit InstallEntries(EntryServices services = {});

    void extension(InstallRun& run, const ExtensionEntry& entry) override;
    void registry(InstallRun& run, const RegistryEntry& entry) override;
    void ini(InstallRun& run, const IniEntry& entry) override;
    void environment(InstallRun& run, const EnvironmentEntry& entry) override;
    void environmentChanged(InstallRun& run) override;
    void other(InstallRun& run, const OtherEntry& entry) override;
    void command(InstallRun& run, const CommandEntry& entry) override;

private:
    CommandStarter& commands();

    EntryServices services_;
    SystemCommandStarter system_;
    std::vector<ShellVariable> shellVariables_;
};

// The [Commands] rules. At start-up only "BEFORE INSTALLATION" entries run;
// during installation "AFTER INSTALLATION" entries run and the uninstall-time
// entries are recorded in the log (when one is open). Platform "X86" entries
// run only on 32-bit systems, "X64" entries only on 64-bit ones. Returns
// whether the entry was started; one that cannot be started is passed over.
enum class CommandPhase { StartUp, Installation };
bool runCommandEntry(const SetupSession& session, UninstallLog* log, CommandPhase phase, const CommandEntry& entry,
                     CommandStarter& commands, bool is64Bit, const std::string& dataArchive = "");

// An uninstall-time command as its log section holds it:
// program, parameters, window state and wait text.
struct LoggedCommand {
    std::string program, parameters;
    bool wait = false;
};
// Starts it: waited on with "YES", else started or opened. Returns whether it started.
bool runLoggedCommand(const LoggedCommand& command, CommandStarter& commands);

// The line ends an INI file is written with: LF for one that uses LF alone,
// else (and for a new file) CR LF.
base::IniFile::LineEnd iniLineEnd(std::string_view existingBytes);

// REG_BINARY data: two hexadecimal digits at a time, one character skipped
// after each pair, while at least two characters remain. nullopt when a pair
// is not hexadecimal.
std::optional<std::vector<uint8_t>> decodeBinaryData(std::string_view data);

}  // namespace setup
