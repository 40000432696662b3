/*
 * Builds the uninstall log as an INI document held in memory. start or continueFrom opens it;
 * record numbers entries in the five counted sections, and append adds a value to any other
 * section once. text gives the log's bytes and stampsText the stamps file's bytes. While the log
 * is closed every write is dropped, so a failed continueFrom silences all recording that follows.
 */
#include "setup/core/uninstalllog.h"

#include "setup/core/script.h"

#include <cstdio>
#include <sys/stat.h>

namespace setup {
namespace {

// The loop in continueFrom casts 0 to 4 to List, so the enum's order must keep matching the
// counters_ slots.
const char* sectionOf(UninstallLog::List list) {
    switch (list) {
    case UninstallLog::List::Folders: return logsections::Folders;
    case UninstallLog::List::Files: return logsections::Files;
    case UninstallLog::List::RegistryKeys: return logsections::RegistryKeys;
    case UninstallLog::List::RegistryValues: return logsections::RegistryValues;
    case UninstallLog::List::IniValues: return logsections::IniValues;
    }
    return logsections::Files;
}

}  // namespace

void UninstallLog::start() {
    ini_.clear();
    open_ = true;
    for (int& c : counters_) c = 0;
}

bool UninstallLog::continueFrom(const std::string& existingLog) {
    start();
    // start has already cleared the document, so a failed load leaves it empty as well as closed.
    if (!ini_.load(existingLog)) {
        open_ = false;
        return false;
    }
    // Numbering resumes after the keys already there: a [Files] section with seven keys sets the
    // counter to 7, so the next record writes key "7".
    for (int i = 0; i < 5; ++i) counters_[i] = int(ini_.keys(sectionOf(List(i))).size());
    return true;
}

void UninstallLog::write(std::string_view section, std::string_view key, std::string_view value) {
    if (open_) ini_.writeString(section, key, value);
}

void UninstallLog::record(List list, std::string_view value) {
    if (!open_) return;
    int& counter = counters_[int(list)];
    ini_.writeString(sectionOf(list), std::to_string(counter++), value);
}

void UninstallLog::append(std::string_view section, std::string_view value) {
    if (!open_) return;
    // A value already present under any key leaves the section unchanged, so appending the same
    // value twice writes it once.
    for (const auto& [key, existing] : ini_.sectionValues(section))
        if (existing == value) return;
    // The key is the current key count: with "0" and "1" present the value goes under "2".
    ini_.writeString(section, std::to_string(ini_.keys(section).size()), value);
}

std::string uninstallEntryKey(std::string_view appName) {
    return "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\" + std::string(appName);
}

std::string fileStamp(const std::string& path) {
    struct stat st{};
    // lstat stamps a symbolic link itself rather than the file it leads to; a path that cannot be
    // read gives "", which stampsText skips.
    if (::lstat(path.c_str(), &st) != 0) return {};
    char nanos[16];
    // The nanoseconds are padded to nine digits, so 5 ns reads ".000000005" and 5 ns never looks
    // the same as 500 ms.
    std::snprintf(nanos, sizeof nanos, "%09ld", long(st.st_mtim.tv_nsec));
    return std::to_string(st.st_size) + std::string(kFieldSeparator) + std::to_string(st.st_mtim.tv_sec) + "." + nanos;
}

std::string UninstallLog::stampsText(std::string_view ownPath) const {
    base::IniFile stamps(base::IniFile::Mode::PrivateProfile);
    stamps.addSection(logsections::FileStamps);
    for (const auto& [key, path] : ini_.sectionValues(logsections::Files)) {
        // The log's own file is left out because writing the log changes it after the stamp is
        // taken.
        if (path == ownPath) continue;
        const std::string stamp = fileStamp(path);
        if (!stamp.empty()) stamps.writeString(logsections::FileStamps, key, stamp);
    }
    return stamps.serialize();
}

std::string UninstallLog::text() const { return ini_.serialize(base::IniFile::LineEnd::CRLF); }

}  // namespace setup
