#pragma once
// The uninstall log: built as "darerizuzev.ini" in the setup data folder and
// left as "Uninstall.ini" in the destination folder. Five list sections are
// numbered by counters ("0", "1", ...); the others append a value unless it is
// there already. An upgrade in place continues an existing log's numbering.
#include "base/inifile.h"

#include <string>
#include <string_view>

namespace setup {

inline constexpr const char* kLogWorkingName = "darerizuzev.ini";
inline constexpr const char* kLogName = "Uninstall.ini";
// Beside the log: the size and time of each recorded file as the installation
// left it, in section [FileStamps] under the file's [Files] key.
inline constexpr const char* kStampsName = "Uninstall.stamps";

namespace logsections {
inline constexpr const char* Messages = "Messages";
inline constexpr const char* Updater = "Updater";
inline constexpr const char* General = "General";
inline constexpr const char* Folders = "Folders";
inline constexpr const char* Files = "Files";
inline constexpr const char* RegistryKeys = "RegistryKeys";
inline constexpr const char* RegistryValues = "RegistryValues";
inline constexpr const char* IniValues = "INIValues";
inline constexpr const char* Environment = "Environment";
inline constexpr const char* Fonts = "Fonts";
inline constexpr const char* ActiveX = "ActiveX";
inline constexpr const char* TypeLibrary = "TypeLibrary";
inline constexpr const char* ScreenSaver = "ScreenSaver";
inline constexpr const char* Wallpaper = "Wallpaper";
inline constexpr const char* ExecBeforeUninstall = "ExecBeforeUninstall";
inline constexpr const char* ExecAfterUninstall = "ExecAfterUninstall";
// What this platform adds for its uninstaller: the default applications set
// in a mimeapps.list, and the login profile blocks of environment variables.
inline constexpr const char* Associations = "Associations";
inline constexpr const char* LoginProfile = "LoginProfile";
inline constexpr const char* FileStamps = "FileStamps";  // in the stamps file
}  // namespace logsections

// The key of a product's uninstall entry under HKEY_LOCAL_MACHINE.
std::string uninstallEntryKey(std::string_view appName);

// A recorded file's size and modification time ("size*?seconds.nanoseconds"),
// or "" when it cannot be read.
std::string fileStamp(const std::string& path);

class UninstallLog {
public:
    // Counted sections.
    enum class List { Folders, Files, RegistryKeys, RegistryValues, IniValues };

    UninstallLog() : ini_(base::IniFile::Mode::PrivateProfile) {}

    // A new, empty log.
    void start();
    // Continues the log of an earlier installation: each counter starts at the
    // number of keys its section already has. False when it cannot be read,
    // which leaves the log closed.
    bool continueFrom(const std::string& existingLog);
    // Without a log every write does nothing.
    bool isOpen() const { return open_; }

    void write(std::string_view section, std::string_view key, std::string_view value);
    // Writes the value under the list's counter and moves the counter on.
    void record(List list, std::string_view value);
    // AppendLogEntry: nothing when the section holds the value already, else it
    // goes under the key given by the section's number of keys.
    void append(std::string_view section, std::string_view value);

    // The stamps file's text: every [Files] entry that exists now, so the
    // uninstaller can tell a file changed since. The log itself is left out:
    // it changes when it is written.
    std::string stampsText(std::string_view ownPath) const;

    const base::IniFile& ini() const { return ini_; }
    // The file's bytes (UTF-8, CR LF), as "darerizuzev.ini" and "Uninstall.ini" hold them.
    std::string text() const;

private:
    base::IniFile ini_;
    bool open_ = false;
    int counters_[5] = {};
};

}  // namespace setup
