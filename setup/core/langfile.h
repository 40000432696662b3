#pragma once
// Setup's language files: "<language>ku.lng" in the setup data folder, read
// with the script's private-profile rules. A missing section or key gives the
// default of the place that reads it, which is empty almost everywhere.
#include "base/inifile.h"

#include <string>
#include <string_view>
#include <vector>

namespace setup {

inline constexpr std::string_view kLanguageSuffix = "ku.lng";

// Language names of the files matching "*ku.lng" (without regard to case;
// files only), sorted by name without regard to case.
std::vector<std::string> listLanguages(const std::string& setupFolder);

// The preselected language: the first name equal (exact case) to
// defaultLanguage; with autoDetect, the last language whose [Info] id equals
// systemLanguageId wins over it. "" when nothing matches.
std::string selectLanguage(const std::vector<std::string>& names, const std::string& setupFolder,
                           const std::string& defaultLanguage, bool autoDetect, int systemLanguageId);

// The file of a language: name + "ku.lng", the suffix matched without regard to case.
std::string languageFilePath(const std::string& setupFolder, const std::string& name);

class LanguageFile {
public:
    LanguageFile() : ini_(base::IniFile::Mode::PrivateProfile) {}

    // Makes name's file current; a missing file leaves every text empty and returns false.
    bool load(const std::string& setupFolder, const std::string& name);
    void release();

    const std::string& name() const { return name_; }
    std::string text(std::string_view section, std::string_view key, std::string_view def = "") const;
    std::string text(std::string_view section, int key, std::string_view def = "") const {
        return text(section, std::to_string(key), def);
    }
    // [Info] id and lng.
    std::string id() const { return text("Info", "id"); }
    std::string lng() const { return text("Info", "lng"); }

private:
    std::string name_;
    base::IniFile ini_;
};

// Puts the argument in place of the first "%s" (literally: no other "%"
// sequence has a meaning), then turns every "<#>" into a line break.
std::string FormatMessageText(std::string_view format, std::string_view argument);

}  // namespace setup
