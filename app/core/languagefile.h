#pragma once
// The optional interface text file beside the executable: one section named
// after the window, keys "<window>.Caption", "<window>.<component>.Caption",
// ".Hint" and ".items[i]". Absent keys and empty values keep the built-in text.
#include "base/inifile.h"

#include <optional>
#include <string>

namespace app {

class LanguageFile {
public:
    // Loads `language.ini` from the folder; false when there is none.
    bool loadFromFolder(const std::string& folder);
    void parse(std::string_view text) { ini_.parse(text); }

    std::optional<std::string> windowCaption(const std::string& window) const;
    std::optional<std::string> caption(const std::string& window, const std::string& component) const;
    std::optional<std::string> hint(const std::string& window, const std::string& component) const;
    std::optional<std::string> item(const std::string& window, const std::string& component, int index) const;

private:
    std::optional<std::string> lookup(const std::string& window, const std::string& key) const;
    base::IniFile ini_;
};

}  // namespace app
