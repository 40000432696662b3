/*
 * Looks up interface text in an INI file, one section per window. Each public getter builds a
 * dotted key from the window and component names and passes it to lookup, which turns both a
 * missing key and an empty value into nullopt.
 */
#include "app/core/languagefile.h"

#include "base/pathrules.h"

namespace app {

bool LanguageFile::loadFromFolder(const std::string& folder) {
    // The load result is narrowed with bool(), so callers only learn whether the file could be
    // read.
    return bool(ini_.load(base::pathrules::join(folder, "language.ini")));
}

std::optional<std::string> LanguageFile::lookup(const std::string& window, const std::string& key) const {
    auto v = ini_.value(window, key);
    if (!v || v->empty()) return std::nullopt;
    return v;
}

std::optional<std::string> LanguageFile::windowCaption(const std::string& window) const {
    return lookup(window, window + ".Caption");
}

std::optional<std::string> LanguageFile::caption(const std::string& window, const std::string& component) const {
    return lookup(window, window + "." + component + ".Caption");
}

std::optional<std::string> LanguageFile::hint(const std::string& window, const std::string& component) const {
    return lookup(window, window + "." + component + ".Hint");
}

std::optional<std::string> LanguageFile::item(const std::string& window, const std::string& component, int index) const {
    // For window "frmMain", component "cbDrive" and index 2, the key read from section "frmMain"
    // is "frmMain.cbDrive.items[2]".
    return lookup(window, window + "." + component + ".items[" + std::to_string(index) + "]");
}

}  // namespace app
