#pragma once
// The entries of the script's list sections, split into their fields. Text
// fields are kept as written: the caller expands them (ExpandPlaceholders) at
// the moment of use, because placeholder values follow the wizard's fields.
// Entries with the wrong number of fields are left out.
#include "setup/core/script.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace setup {

enum class ExistMode { Overwrite, Skip, Ask, OverwriteIfNewer };
enum class WindowState { Normal, Maximize, Minimize, Hide };
enum class RegistryRoot { ClassesRoot, CurrentUser, LocalMachine, Users };
enum class RegistryType { Unknown, Sz, ExpandSz, Dword, Binary };
enum class EnvironmentMode { Unknown, Remove, Append, Prepend, Overwrite };
enum class OtherKind { Unknown, Font, DllActiveX, TypeLibrary, ScreenSaver, Wallpaper };
enum class CommandTime { Unknown, BeforeInstallation, AfterInstallation, BeforeUninstallation, AfterUninstallation };
enum class Platform { Any, X86, X64 };

// Keyword fields compare without regard to case.
bool isYes(std::string_view field);
WindowState parseWindowState(std::string_view field);
Platform parsePlatform(std::string_view field);

// A registry key path: the root name before the first "\" (not expanded; an
// unknown root means HKEY_CURRENT_USER) and the key after it (to be expanded).
// One trailing "\" of the whole path is dropped first.
struct RegistryPath {
    RegistryRoot root = RegistryRoot::CurrentUser;
    std::string rootName;  // upper-cased, as written
    std::string key;
};
RegistryPath parseRegistryPath(std::string_view text);
std::optional<RegistryRoot> registryRootFromName(std::string_view upperName);
const char* registryRootName(RegistryRoot root);

struct FileEntry {
    std::string target;  // field 1, to be expanded
    uint64_t cabinetLength = 0;
    ExistMode existMode = ExistMode::Overwrite;
    bool record = false;
};
struct FileEntryResult {
    enum class Status { Ok, Missing, Corrupt } status = Status::Missing;
    FileEntry entry;
};
// [Files] key "index": Missing when the key is absent or empty (passed over),
// Corrupt when it has fewer than four fields or a length that is not a number.
FileEntryResult fileEntry(const SetupScript& script, long long index);

struct ShortcutEntry {
    std::string link, target, description, arguments, workingFolder, iconFile;
    int iconIndex = 0;
    WindowState windowState = WindowState::Normal;
};
std::vector<ShortcutEntry> shortcutEntries(const SetupScript& script);

struct RegistryEntry {
    RegistryPath path;
    std::string valueName, data;
    RegistryType type = RegistryType::Unknown;
    std::string typeName;  // as written
    bool overwrite = false, record = false;
};
std::vector<RegistryEntry> registryEntries(const SetupScript& script);

struct IniEntry {
    std::string file, section, key, value;
    bool overwrite = false, record = false;
};
std::vector<IniEntry> iniEntries(const SetupScript& script);

struct ExtensionEntry {
    std::string extension, program, description, iconFile, iconIndex;
};
std::vector<ExtensionEntry> extensionEntries(const SetupScript& script);

struct EnvironmentEntry {
    std::string name, value;
    EnvironmentMode mode = EnvironmentMode::Unknown;
    bool record = false;
};
std::vector<EnvironmentEntry> environmentEntries(const SetupScript& script);

struct OtherEntry {
    OtherKind kind = OtherKind::Unknown;
    std::string file;
    bool keep = false;
};
std::vector<OtherEntry> otherEntries(const SetupScript& script);

struct CommandEntry {
    std::string program, parameters;
    WindowState windowState = WindowState::Normal;
    CommandTime time = CommandTime::Unknown;
    bool wait = false;
    Platform platform = Platform::Any;
    std::string windowStateText, waitText;  // as written, for the uninstall log
};
std::vector<CommandEntry> commandEntries(const SetupScript& script);

struct VariableEntry {
    std::string name;  // angle brackets included, not expanded
    RegistryPath path;
    std::string valueName;
    bool isString = false;  // kind "STRING"; anything else reads an integer
    std::string defaultValue;
};
// Four fields get an empty default; fewer are outside the format and left out.
std::vector<VariableEntry> variableEntries(const SetupScript& script);

struct PrerequisiteEntry {
    std::string displayName, installer;
    Platform platform = Platform::Any;
    std::string condition;  // keyword, upper-cased
    std::string path, text;
};
// Five fields get an empty sixth; fewer are left out.
std::vector<PrerequisiteEntry> prerequisiteEntries(const SetupScript& script);

}  // namespace setup
