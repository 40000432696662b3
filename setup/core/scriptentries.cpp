/*
 * Turns the values of the script's list sections into typed entries. Each list function reads its
 * section through entriesWith, which splits every value at "*?" and keeps only entries with the
 * expected field count. It then maps positional fields to struct members. Keyword fields are
 * matched without regard to case, and unknown keywords fall back to a default. Files entries are
 * read one at a time by numeric key, with "?" as the separator.
 */
#include "setup/core/scriptentries.h"

#include "base/utf8.h"

namespace setup {
namespace {

std::string upper(std::string_view s) { return base::utf8::toUpper(s); }

bool same(std::string_view field, std::string_view keyword) { return base::utf8::equalsNoCase(field, keyword); }

// Fields of every entry of a list section that has exactly `count` fields
// (or, with minCount, at least minCount and at most count, padded with "").
std::vector<std::vector<std::string>> entriesWith(const SetupScript& script, const char* section, size_t count,
                                                  size_t minCount = 0) {
    // For example, Variables uses count 5 and minCount 4. A four-field entry is padded with an
    // empty fifth field, while three or six fields drop the entry with no error.
    if (minCount == 0) minCount = count;
    std::vector<std::vector<std::string>> out;
    for (const std::string& value : script.listValues(section)) {
        auto fields = splitFields(value, kFieldSeparator);
        if (fields.size() < minCount || fields.size() > count) continue;
        fields.resize(count);
        out.push_back(std::move(fields));
    }
    return out;
}

}  // namespace

// Only "yes" in any case counts; "Y", "1" or an empty field is false.
bool isYes(std::string_view field) { return same(field, "YES"); }

WindowState parseWindowState(std::string_view f) {
    if (same(f, "MAXIMIZE")) return WindowState::Maximize;
    if (same(f, "MINIMIZE")) return WindowState::Minimize;
    if (same(f, "HIDE")) return WindowState::Hide;
    // Unknown or empty text gives Normal.
    return WindowState::Normal;
}

Platform parsePlatform(std::string_view f) {
    if (same(f, "X86")) return Platform::X86;
    if (same(f, "X64")) return Platform::X64;
    // Unknown or empty text gives Any.
    return Platform::Any;
}

std::optional<RegistryRoot> registryRootFromName(std::string_view name) {
    // The match is exact and case-sensitive. parseRegistryPath upper-cases the root before
    // calling, yet abbreviations such as "HKLM" still fail.
    if (name == "HKEY_CLASSES_ROOT") return RegistryRoot::ClassesRoot;
    if (name == "HKEY_CURRENT_USER") return RegistryRoot::CurrentUser;
    if (name == "HKEY_LOCAL_MACHINE") return RegistryRoot::LocalMachine;
    if (name == "HKEY_USERS") return RegistryRoot::Users;
    return std::nullopt;
}

const char* registryRootName(RegistryRoot root) {
    switch (root) {
    case RegistryRoot::ClassesRoot: return "HKEY_CLASSES_ROOT";
    case RegistryRoot::CurrentUser: return "HKEY_CURRENT_USER";
    case RegistryRoot::LocalMachine: return "HKEY_LOCAL_MACHINE";
    case RegistryRoot::Users: return "HKEY_USERS";
    }
    // Only reached with a value outside the enum.
    return "HKEY_CURRENT_USER";
}

RegistryPath parseRegistryPath(std::string_view text) {
    // One trailing backslash is dropped so it does not become an empty last key component.
    if (!text.empty() && text.back() == '\\') text.remove_suffix(1);
    RegistryPath path;
    size_t slash = text.find('\\');
    path.rootName = upper(text.substr(0, slash));
    path.key = slash == std::string_view::npos ? std::string() : std::string(text.substr(slash + 1));
    // For example, "hklm\Software\X\" gives rootName "HKLM", key "Software\X" and root
    // CurrentUser, since an unknown root falls back to that while rootName keeps the text. A text
    // without a backslash is all root, with an empty key.
    path.root = registryRootFromName(path.rootName).value_or(RegistryRoot::CurrentUser);
    return path;
}

FileEntryResult fileEntry(const SetupScript& script, long long index) {
    FileEntryResult result;
    const std::string value = script.value(sections::Files, std::to_string(index));
    // An absent or empty key leaves the result at its initial status; only a present value can be
    // marked Corrupt.
    if (value.empty()) return result;
    auto fields = splitFields(value, kFilesSeparator);
    auto length = fields.size() >= 2 ? parseDecimal(fields[1]) : std::nullopt;
    // At least four fields and a non-negative length are required, and extra fields are ignored.
    // For example, "a.txt?120?ask?yes" gives target "a.txt", length 120, Ask and record true.
    if (fields.size() < 4 || !length || *length < 0) {
        result.status = FileEntryResult::Status::Corrupt;
        return result;
    }
    result.status = FileEntryResult::Status::Ok;
    FileEntry& e = result.entry;
    e.target = fields[0];
    e.cabinetLength = uint64_t(*length);
    const std::string& mode = fields[2];
    if (same(mode, "SKIP")) e.existMode = ExistMode::Skip;
    else if (same(mode, "ASK")) e.existMode = ExistMode::Ask;
    else if (same(mode, "OVERWRITE ONLY IF NEWER")) e.existMode = ExistMode::OverwriteIfNewer;
    else e.existMode = ExistMode::Overwrite;
    e.record = isYes(fields[3]);
    return result;
}

std::vector<ShortcutEntry> shortcutEntries(const SetupScript& script) {
    std::vector<ShortcutEntry> out;
    for (auto& f : entriesWith(script, sections::Shortcuts, 8)) {
        ShortcutEntry e{f[0], f[1], f[2], f[3], f[4], f[5]};
        // An icon index that does not parse becomes 0.
        e.iconIndex = int(parseDecimal(f[6]).value_or(0));
        e.windowState = parseWindowState(f[7]);
        out.push_back(std::move(e));
    }
    return out;
}

std::vector<RegistryEntry> registryEntries(const SetupScript& script) {
    std::vector<RegistryEntry> out;
    for (auto& f : entriesWith(script, sections::Registry, 6)) {
        RegistryEntry e;
        e.path = parseRegistryPath(f[0]);
        e.valueName = f[1];
        // The type text is kept as written; an unknown type leaves e.type as RegistryEntry
        // initializes it.
        e.typeName = f[2];
        if (same(f[2], "REG_SZ")) e.type = RegistryType::Sz;
        else if (same(f[2], "REG_EXPAND_SZ")) e.type = RegistryType::ExpandSz;
        else if (same(f[2], "REG_DWORD")) e.type = RegistryType::Dword;
        else if (same(f[2], "REG_BINARY")) e.type = RegistryType::Binary;
        e.data = f[3];
        e.overwrite = isYes(f[4]);
        e.record = isYes(f[5]);
        out.push_back(std::move(e));
    }
    return out;
}

std::vector<IniEntry> iniEntries(const SetupScript& script) {
    std::vector<IniEntry> out;
    for (auto& f : entriesWith(script, sections::Ini, 6))
        out.push_back(IniEntry{f[0], f[1], f[2], f[3], isYes(f[4]), isYes(f[5])});
    return out;
}

std::vector<ExtensionEntry> extensionEntries(const SetupScript& script) {
    std::vector<ExtensionEntry> out;
    for (auto& f : entriesWith(script, sections::Extensions, 5)) {
        ExtensionEntry e{f[0], f[1], f[2], f[3], f[4]};
        // An empty icon index is stored as "0".
        if (e.iconIndex.empty()) e.iconIndex.assign(1, '0');
        out.push_back(std::move(e));
    }
    return out;
}

std::vector<EnvironmentEntry> environmentEntries(const SetupScript& script) {
    std::vector<EnvironmentEntry> out;
    for (auto& f : entriesWith(script, sections::Environments, 4)) {
        EnvironmentEntry e;
        e.name = f[0];
        e.value = f[1];
        // An unrecognised mode leaves e.mode at its initial value.
        if (same(f[2], "REMOVE")) e.mode = EnvironmentMode::Remove;
        else if (same(f[2], "APPEND")) e.mode = EnvironmentMode::Append;
        else if (same(f[2], "PREPEND")) e.mode = EnvironmentMode::Prepend;
        else if (same(f[2], "OVERWRITE")) e.mode = EnvironmentMode::Overwrite;
        e.record = isYes(f[3]);
        out.push_back(std::move(e));
    }
    return out;
}

std::vector<OtherEntry> otherEntries(const SetupScript& script) {
    std::vector<OtherEntry> out;
    for (auto& f : entriesWith(script, sections::Others, 3)) {
        OtherEntry e;
        // An unrecognised kind leaves e.kind at its initial value.
        if (same(f[0], "FONT")) e.kind = OtherKind::Font;
        else if (same(f[0], "DLL/ACTIVEX")) e.kind = OtherKind::DllActiveX;
        else if (same(f[0], "TYPE LIBRARY")) e.kind = OtherKind::TypeLibrary;
        else if (same(f[0], "SCREENSAVER")) e.kind = OtherKind::ScreenSaver;
        else if (same(f[0], "WALLPAPER")) e.kind = OtherKind::Wallpaper;
        e.file = f[1];
        e.keep = isYes(f[2]);
        out.push_back(std::move(e));
    }
    return out;
}

std::vector<CommandEntry> commandEntries(const SetupScript& script) {
    std::vector<CommandEntry> out;
    for (auto& f : entriesWith(script, sections::Commands, 6)) {
        CommandEntry e;
        e.program = f[0];
        e.parameters = f[1];
        e.windowState = parseWindowState(f[2]);
        if (same(f[3], "BEFORE INSTALLATION")) e.time = CommandTime::BeforeInstallation;
        else if (same(f[3], "AFTER INSTALLATION")) e.time = CommandTime::AfterInstallation;
        else if (same(f[3], "BEFORE UNINSTALLATION")) e.time = CommandTime::BeforeUninstallation;
        else if (same(f[3], "AFTER UNINSTALLATION")) e.time = CommandTime::AfterUninstallation;
        e.wait = isYes(f[4]);
        e.platform = parsePlatform(f[5]);
        // The raw window-state and wait texts are kept next to their parsed forms.
        e.windowStateText = f[2];
        e.waitText = f[4];
        out.push_back(std::move(e));
    }
    return out;
}

std::vector<VariableEntry> variableEntries(const SetupScript& script) {
    std::vector<VariableEntry> out;
    for (auto& f : entriesWith(script, sections::Variables, 5, 4)) {
        VariableEntry e;
        e.name = f[0];
        e.path = parseRegistryPath(f[1]);
        e.valueName = f[2];
        // Any type text other than "STRING", in any case, counts as not a string.
        e.isString = same(f[3], "STRING");
        e.defaultValue = f[4];
        out.push_back(std::move(e));
    }
    return out;
}

std::vector<PrerequisiteEntry> prerequisiteEntries(const SetupScript& script) {
    std::vector<PrerequisiteEntry> out;
    for (auto& f : entriesWith(script, sections::Prerequisites, 6, 5)) {
        PrerequisiteEntry e;
        e.displayName = f[0];
        e.installer = f[1];
        e.platform = parsePlatform(f[2]);
        // Only the condition is upper-cased; the other texts keep their case, and a five-field
        // entry gets an empty text.
        e.condition = upper(f[3]);
        e.path = f[4];
        e.text = f[5];
        out.push_back(std::move(e));
    }
    return out;
}

}  // namespace setup
