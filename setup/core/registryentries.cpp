// [Registry] and [Environments] entries: values in the registry store.
#include "setup/core/installentries.h"
#include "setup/core/session.h"

#include <limits>

namespace setup {
namespace {

// Every [Environments] entry reads and writes its variable as a value of this key under the local
// machine root.
constexpr const char* kEnvironmentKey = "SYSTEM\\CurrentControlSet\\Control\\Session Manager\\Environment";

// The value of one hexadecimal digit in either case, or -1, which makes decodeBinaryData reject
// the data.
int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The value an entry writes; nullopt for data its type cannot take, and for a
// type that writes nothing (`writes` false).
std::optional<RegValue> valueOf(const RegistryEntry& e, const std::string& data, bool& writes) {
    // Only the Unknown type clears this, so the caller can tell data unfit for its type (nullopt,
    // writes true) from an entry with nothing to write (nullopt, writes false).
    writes = true;
    switch (e.type) {
    case RegistryType::Sz: return RegValue::sz(data);
    case RegistryType::ExpandSz: return RegValue::expandSz(data);
    case RegistryType::Dword: {
        // A negative number down to the lowest signed 32-bit value keeps its 32-bit pattern: "-1"
        // becomes 0xFFFFFFFF, and "4294967296" yields nullopt.
        const auto n = parseDecimal(data);
        if (!n || *n < std::numeric_limits<int32_t>::min() || *n > std::numeric_limits<uint32_t>::max())
            return std::nullopt;
        return RegValue::fromDword(uint32_t(*n));
    }
    case RegistryType::Binary: {
        auto bytes = decodeBinaryData(data);
        if (!bytes) return std::nullopt;
        return RegValue::fromBinary(std::move(*bytes));
    }
    case RegistryType::Unknown: break;
    }
    writes = false;
    return std::nullopt;
}

}  // namespace

// Takes two hex digits out of every three characters and never looks at the third: "0a 1F" gives
// {0x0A, 0x1F}, and "" gives an empty vector.
std::optional<std::vector<uint8_t>> decodeBinaryData(std::string_view data) {
    std::vector<uint8_t> out;
    out.reserve(data.size() / 3 + 1);
    for (size_t i = 0; i + 2 <= data.size(); i += 3) {
        const int hi = hexDigit(data[i]), lo = hexDigit(data[i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        out.push_back(uint8_t(hi * 16 + lo));
    }
    return out;
}

// A failure while creating the key ends the entry, so a key that could not be made gets no value.
void InstallEntries::registry(InstallRun& run, const RegistryEntry& e) {
    SetupSession& s = run.session;
    RegistryStore& store = s.registry();
    const std::string key = s.expand(e.path.key);
    const std::string fullRoot = registryRootName(e.path.root);
    const std::string shownKey = e.path.rootName + "\\" + key;
    // Logged only when the entry asks for it and the run keeps an uninstall log.
    const bool record = e.record && run.keepsLog();

    // Every level this entry creates is recorded, outermost first.
    std::vector<std::string> created;
    bool opened = false;
    try {
        // An empty key is the root itself, which is always there.
        opened = key.empty() || store.keyExists(e.path.root, key);
        if (!opened) {
            // For "A\B\C" with only "A" present, "A\B" is noted here; the full key itself is
            // recorded below.
            for (size_t at = key.find('\\'); at != std::string::npos; at = key.find('\\', at + 1))
                if (!store.keyExists(e.path.root, key.substr(0, at))) created.push_back(key.substr(0, at));
            store.createKey(e.path.root, key);
        }
    } catch (const std::exception&) {
        run.reportError(17, "Error creating registry key:", shownKey);
        return;
    }
    if (!opened) {
        if (record) {
            for (const std::string& level : created) run.log.record(UninstallLog::List::RegistryKeys, fullRoot + "\\" + level);
            run.log.record(UninstallLog::List::RegistryKeys, fullRoot + "\\" + key);
        }
    }

    const std::string name = s.expand(e.valueName);
    bool writes = false;
    const std::string data = s.expand(e.data);
    const auto value = valueOf(e, data, writes);
    try {
        // An existing value stays unless the entry says to replace it.
        if (!e.overwrite && store.readValue(e.path.root, key, name)) return;
        if (!writes) return;
        // Data unfit for its type gets the same report as a failing write.
        if (!value) throw RegistryError("data not of its type: " + data);
        store.writeValue(e.path.root, key, name, *value);
    } catch (const std::exception&) {
        run.reportError(18, "Error creating registry value:", shownKey + ": " + name);
        return;
    }
    // Recorded only after the write has succeeded.
    if (record)
        run.log.record(UninstallLog::List::RegistryValues, fullRoot + "\\" + key + std::string(kFieldSeparator) + name);
}

void InstallEntries::environment(InstallRun& run, const EnvironmentEntry& e) {
    SetupSession& s = run.session;
    RegistryStore& store = s.registry();
    const RegistryRoot root = RegistryRoot::LocalMachine;
    const std::string name = s.expand(e.name);
    const std::string value = s.expand(e.value);
    const std::string sep(kFieldSeparator);
    const bool record = e.record && run.keepsLog();
    auto note = [&](const std::string& text) {
        if (record) run.log.append(logsections::Environment, text);
    };
    try {
        const auto old = store.readValue(root, kEnvironmentKey, name);
        // A missing value, or one that is not text, counts as empty text.
        const std::string oldText = old && old->isText() ? old->text : std::string();
        // This is a local copy: the list below still gets the entry's own mode.
        EnvironmentMode mode = e.mode;
        // Without an old value there is nothing to join to: appending "x" to a missing variable
        // writes "x", not ";x", and logs it as new ("D").
        if ((mode == EnvironmentMode::Append || mode == EnvironmentMode::Prepend) && !old) mode = EnvironmentMode::Overwrite;
        switch (mode) {
        case EnvironmentMode::Remove:
            store.deleteValue(root, kEnvironmentKey, name);
            break;
        case EnvironmentMode::Append:
            // Only the added part is logged ("U"), not the joined result.
            store.writeValue(root, kEnvironmentKey, name, RegValue::sz(oldText + ";" + value));
            note("U" + name + sep + value);
            break;
        case EnvironmentMode::Prepend:
            store.writeValue(root, kEnvironmentKey, name, RegValue::sz(value + ";" + oldText));
            note("U" + name + sep + value);
            break;
        case EnvironmentMode::Overwrite:
            // The old text is logged before it is overwritten.
            if (old) note("W" + name + sep + oldText);
            store.writeValue(root, kEnvironmentKey, name, RegValue::sz(value));
            if (!old) note("D" + name);
            break;
        case EnvironmentMode::Unknown: return;
        }
    } catch (const std::exception&) {
        run.reportError(18, "Error creating registry value:", std::string("HKLM\\") + kEnvironmentKey + "\\" + name);
        return;
    }
    // The login profile follows the same entries (the store alone reaches no session here).
    shellVariables_.push_back({name, value, e.mode});
}

}  // namespace setup
