/*
 * Reads LocalMachine keys of the store to tell which version of several runtimes is installed, and
 * tests prerequisite conditions against files, folders and store values. Each *Level function
 * returns an index, or -1 when nothing is found, and the matching *LevelName function turns that
 * index into text. The *Version functions return version strings, which versionAtLeast compares as
 * numbers after cutting them to one decimal digit.
 */
#include "setup/core/prerequisites.h"

#include "setup/core/registrystore.h"

#include <charconv>
#include <filesystem>
#include <optional>

namespace setup {
namespace {

constexpr RegistryRoot kMachine = RegistryRoot::LocalMachine;

std::optional<double> number(std::string_view text) {
    double v = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // The whole text must parse as a number: "3.5a", "" and "abc" all give nullopt.
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return v;
}

// "10.50.1600" -> "10.5": up to the first character after the first ".".
std::string cutAfterFirstDecimal(const std::string& text) {
    const auto dot = text.find('.');
    // A dot at the very end keeps the text whole, because substr clamps the length.
    return dot == std::string::npos ? text : text.substr(0, dot + 2);
}

bool startsWith(const std::string& text, std::string_view prefix) { return text.compare(0, prefix.size(), prefix) == 0; }

std::string text(const RegistryStore& store, std::string_view key, std::string_view name) {
    auto v = store.readValue(kMachine, key, name);
    // Non-text values read as "", so they fail every version prefix test.
    return v && v->isText() ? v->text : std::string();
}

bool installFlag(const RegistryStore& store, std::string_view key) {
    auto v = store.readValue(kMachine, key, "Install");
    // Only a dword equal to 1 counts; a text "1" does not.
    return v && v->type == RegValue::Type::Dword && v->dword == 1;
}

std::string valueText(const RegValue& v) {
    switch (v.type) {
    case RegValue::Type::Sz:
    case RegValue::Type::ExpandSz: return v.text;
    case RegValue::Type::Dword: return std::to_string(v.dword);
    // Binary data is taken byte for byte as characters for the substring tests.
    case RegValue::Type::Binary: return std::string(v.binary.begin(), v.binary.end());
    }
    return {};
}

std::string nameAt(const std::vector<const char*>& names, long long level) {
    // Any index outside the list, including -1, gives "".
    return level >= 0 && level < (long long)names.size() ? names[size_t(level)] : "";
}

}  // namespace

int dotNetLevel(const RegistryStore& store) {
    const std::string ndp = "SOFTWARE\\Microsoft\\NET Framework Setup\\NDP\\";
    // Levels 1 and 2 overwrite what came before, while 3 needs 2 and 4 needs 3. For example,
    // installed v2.0.50727, v3.0 and v3.5 keys with SP dword 1 give 6, and an installed
    // DotNetClient v3.5 key on top gives 5.
    int level = -1;
    if (store.keyExists(kMachine, "SOFTWARE\\Microsoft\\.NETFramework\\Policy\\v1.0")) level = 0;
    if (installFlag(store, ndp + "v1.1.4322")) level = 1;
    if (installFlag(store, ndp + "v2.0.50727")) level = 2;
    if (installFlag(store, ndp + "v3.0") && level == 2) level = 3;
    if (installFlag(store, ndp + "v3.5") && level == 3) {
        level = 4;
        auto sp = store.readValue(kMachine, ndp + "v3.5", "SP");
        if (sp && sp->type == RegValue::Type::Dword && sp->dword == 1) level = 6;
    }
    if (installFlag(store, "SOFTWARE\\Microsoft\\NET Framework Setup\\DotNetClient\\v3.5") && level == 6) level = 5;
    // Client is checked before Full, so Full decides when both are installed with a 4.0 or 4.5
    // version; any other version keeps the earlier level.
    for (const auto& [key, forty] : {std::pair{"v4\\Client", 7}, std::pair{"v4\\Full", 8}}) {
        if (!installFlag(store, ndp + key)) continue;
        const std::string version = text(store, ndp + key, "Version");
        if (startsWith(version, "4.0")) level = forty;
        else if (startsWith(version, "4.5")) level = 9;
    }
    return level;
}

int sqlCompactLevel(const RegistryStore& store) {
    const std::string base = "SOFTWARE\\Microsoft\\Microsoft SQL Server Compact Edition\\";
    int level = -1;
    // Level 0 needs a runtime version starting with "3.5"; the service-pack text raises it to 1 or
    // 2, and a v4.0 runtime sets 3 regardless.
    if (startsWith(text(store, base + "v3.5\\ENU", "DesktopRuntimeVersion"), "3.5")) {
        level = 0;
        const std::string sp = text(store, base + "v3.5\\ENU", "DesktopRuntimeServicePackLevel");
        if (startsWith(sp, "1")) level = 1;
        else if (startsWith(sp, "2")) level = 2;
    }
    if (startsWith(text(store, base + "v4.0\\ENU", "DesktopRuntimeVersion"), "4.0")) level = 3;
    return level;
}

int sqlExpressLevel(const RegistryStore& store) {
    using Levels = std::vector<std::pair<const char*, int>>;
    struct Probe {
        std::string key;
        const char* value;
        Levels levels;
    };
    const std::string server = "SOFTWARE\\Microsoft\\Microsoft SQL Server";
    const Levels servicePacks = {{"9.00.2047", 1}, {"9.00.3042", 2}, {"9.00.4035", 3}, {"9.0.5000", 4}};
    auto after = [&](std::pair<const char*, int> first) {
        Levels all = {first};
        all.insert(all.end(), servicePacks.begin(), servicePacks.end());
        return all;
    };
    const std::string client2008 = server + " 2008 Redist\\SQLNCLI10\\1033\\CurrentVersion";
    const std::string native = "SOFTWARE\\Microsoft\\Microsoft SQL Server Native Client 10.0\\CurrentVersion";
    // In this order; the last match wins.
    const std::vector<Probe> probes = {
        {server + "\\90\\Tools\\ClientSetup\\CurrentVersion", "CurrentVersion", after({"9.0", 0})},
        {server + "\\SQLEXPRESS\\MSSQLServer\\CurrentVersion", "CurrentVersion", after({"10.0", 5})},
        {server + "\\SQLSERVER2008\\MSSQLServer\\CurrentVersion", "CurrentVersion", {{"10.0", 5}}},
        {client2008, "Version", {{"10.1", 6}}},
        {native, "Version", {{"10.1", 6}}},
        {client2008, "Version", {{"10.50", 7}}},
        {native, "Version", {{"10.50", 7}}},
    };
    int level = -1;
    // Matching is by whole-string equality and every probe runs, so the last match wins:
    // "9.00.3042" in the first probe gives 2, and "10.0" in the second probe then gives 5.
    for (const Probe& probe : probes) {
        const std::string found = text(store, probe.key, probe.value);
        for (const auto& [version, l] : probe.levels)
            if (found == version) level = l;
    }
    return level;
}

std::string dotNetLevelName(long long level) {
    // The index order follows the values dotNetLevel returns, so 6 names "3.5 SP1".
    return nameAt({"1.0", "1.1", "2.0", "3.0", "3.5", "3.5 SP1 Client", "3.5 SP1", "4.0 Client", "4.0 Full", "4.5"},
                  level);
}

std::string sqlCompactLevelName(long long level) { return nameAt({"3.5", "3.5 SP1", "3.5 SP2", "4.0"}, level); }

std::string sqlExpressLevelName(long long level) {
    return nameAt({"2005", "2005 SP1", "2005 SP2", "2005 SP3", "2005 SP4", "2008", "2008 SP1", "2008 R2"}, level);
}

std::string internetExplorerVersion(const RegistryStore& store) {
    return text(store, "SOFTWARE\\Microsoft\\Internet Explorer", "Version");
}

std::string acrobatReaderVersion(const RegistryStore& store) {
    const std::string key = "SOFTWARE\\Adobe\\Acrobat Reader";
    // A missing key gives "5.0" and a key without numeric subkeys gives "0.0"; otherwise the
    // largest subkey wins, so "9.0" and "11.0" give "11.0".
    if (!store.keyExists(kMachine, key)) return "5.0";
    std::optional<std::pair<double, std::string>> best;
    for (const std::string& name : store.subKeys(kMachine, key)) {
        auto v = number(name);
        if (v && (!best || *v > best->first)) best = {{*v, name}};
    }
    return best ? cutAfterFirstDecimal(best->second) : "0.0";
}

std::string javaVersion(const RegistryStore& store) {
    const std::string key = "SOFTWARE\\JavaSoft\\Java Runtime Environment";
    if (!store.keyExists(kMachine, key)) return "1.0";
    std::optional<std::pair<double, std::string>> best;
    for (const std::string& name : store.subKeys(kMachine, key)) {
        // Only names with a dot as their second character count, and only their first three
        // characters, so "1.8.0_201" counts as "1.8"; the strict comparison keeps the first of
        // equal heads.
        if (name.size() <= 2 || name[1] != '.') continue;
        const std::string head = name.substr(0, 3);
        auto v = number(head);
        if (v && (!best || *v > best->first)) best = {{*v, head}};
    }
    return best ? best->second : "0.0";
}

bool versionAtLeast(const std::string& installed, const std::string& required) {
    std::string wanted = required;
    // Only the text inside parentheses is used, so "Level (4.0)" compares as "4.0"; without a ")",
    // the rest of the text after "(" is used.
    if (auto open = wanted.find('('); open != std::string::npos) {
        const auto close = wanted.find(')', open);
        wanted = wanted.substr(open + 1, close == std::string::npos ? std::string::npos : close - open - 1);
    }
    // For example, "10.50.1600" against "10.5" compares 10.5 >= 10.5 and passes; if either side
    // does not parse, the result is false.
    auto have = number(cutAfterFirstDecimal(installed));
    auto need = number(cutAfterFirstDecimal(wanted));
    return have && need && *have >= *need;
}

bool prerequisiteMissing(const std::string& condition, const std::string& path, const std::string& text,
                         const RegistryStore& store) {
    namespace fs = std::filesystem;
    std::error_code ec;
    // Returns whether the named condition holds. Names must match exactly, and an unknown name
    // gives false; errors land in ec and count as neither file nor folder.
    if (condition == "FILE EXISTS") return fs::is_regular_file(path, ec);
    if (condition == "FILE DOESN'T EXIST") return !fs::is_regular_file(path, ec);
    if (condition == "FOLDER EXISTS") return fs::is_directory(path, ec);
    if (condition == "FOLDER DOESN'T EXIST") return !fs::is_directory(path, ec);

    if (condition == "REGISTRY KEY EXISTS" || condition == "REGISTRY KEY DOESN'T EXIST") {
        const RegistryPath key = parseRegistryPath(path);
        // The whole path names the key here; comparing with the EXISTS test inverts the answer for
        // the DOESN'T EXIST form.
        return store.keyExists(key.root, key.key) == (condition == "REGISTRY KEY EXISTS");
    }
    // The value's name follows the last "\"; the key is what comes before it.
    const auto slash = path.rfind('\\');
    const RegistryPath key = parseRegistryPath(slash == std::string::npos ? "" : path.substr(0, slash));
    const std::string valueName = slash == std::string::npos ? path : path.substr(slash + 1);
    // A path without a backslash opens no key, so the value counts as absent.
    const bool keyOpens = slash != std::string::npos && store.keyExists(key.root, key.key);
    const auto value = keyOpens ? store.readValue(key.root, key.key, valueName) : std::nullopt;
    if (condition == "REGISTRY VALUE EXISTS") return value.has_value();
    if (condition == "REGISTRY VALUE DOESN'T EXIST") return !value.has_value();
    // This is a substring test on valueText: an empty text matches any existing value, and an
    // absent value fails both content conditions.
    if (condition == "REGISTRY VALUE CONTENTS") return value && valueText(*value).find(text) != std::string::npos;
    if (condition == "REGISTRY VALUE DOESN'T CONTENT")
        return value && valueText(*value).find(text) == std::string::npos;
    return false;
}

}  // namespace setup
