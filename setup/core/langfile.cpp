/*
 * Finds, orders and reads language files. listLanguages and languageFilePath both scan the folder
 * through languageFileNames; selectLanguage loads each candidate into a LanguageFile to compare
 * its [Info] id; FormatMessageText shapes the texts read from them.
 */
#include "setup/core/langfile.h"

#include "base/pathrules.h"
#include "base/utf8.h"
#include "base/wildcard.h"

#include <algorithm>
#include <dirent.h>
#include <memory>
#include <sys/stat.h>

namespace setup {
namespace {

struct DirCloser {
    void operator()(DIR* d) const { ::closedir(d); }
};

// Regular files of the folder whose names end in "ku.lng" without regard to case.
std::vector<std::string> languageFileNames(const std::string& folder) {
    std::vector<std::string> out;
    std::unique_ptr<DIR, DirCloser> dir(::opendir(folder.c_str()));
    if (!dir) return out;
    while (const dirent* e = ::readdir(dir.get())) {
        const std::string name = e->d_name;
        // The size check keeps languageOf's substr from underflowing; a file named just "ku.lng"
        // passes and yields the name "".
        if (!base::wildcard::match("*ku.lng", name) || name.size() < kLanguageSuffix.size()) continue;
        struct stat st{};
        // stat follows links, so a link to a regular file counts and folders are skipped.
        if (::stat(base::pathrules::join(folder, name).c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
        out.push_back(name);
    }
    return out;
}

std::string languageOf(const std::string& fileName) {
    // Cuts by length, so the match without regard to case holds: "GermanKU.LNG" gives "German".
    return fileName.substr(0, fileName.size() - kLanguageSuffix.size());
}

}  // namespace

std::vector<std::string> listLanguages(const std::string& setupFolder) {
    std::vector<std::string> names;
    for (const std::string& file : languageFileNames(setupFolder)) names.push_back(languageOf(file));
    std::stable_sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        const std::string fa = base::utf8::toLower(a), fb = base::utf8::toLower(b);
        // Names equal without regard to case fall back to byte order, so "English" sorts before
        // "english" every time.
        return fa != fb ? fa < fb : a < b;
    });
    return names;
}

std::string selectLanguage(const std::vector<std::string>& names, const std::string& setupFolder,
                           const std::string& defaultLanguage, bool autoDetect, int systemLanguageId) {
    std::string selected;
    for (const std::string& n : names) {
        if (n == defaultLanguage) {
            selected = n;
            break;
        }
    }
    if (autoDetect) {
        const std::string wanted = std::to_string(systemLanguageId);
        for (const std::string& n : names) {
            LanguageFile file;
            // Each name's file is loaded, and a later match overwrites an earlier one or the
            // default.
            if (file.load(setupFolder, n) && file.id() == wanted) selected = n;
        }
    }
    return selected;
}

std::string languageFilePath(const std::string& setupFolder, const std::string& name) {
    const std::string exact = base::pathrules::join(setupFolder, name + std::string(kLanguageSuffix));
    struct stat st{};
    // An exact match is used if anything exists there; a suffix in another case is searched next,
    // and the exact path is still returned when neither exists, so loading it fails.
    if (::stat(exact.c_str(), &st) == 0) return exact;
    for (const std::string& file : languageFileNames(setupFolder))
        if (languageOf(file) == name) return base::pathrules::join(setupFolder, file);
    return exact;
}

bool LanguageFile::load(const std::string& setupFolder, const std::string& name) {
    name_ = name;
    return bool(ini_.load(languageFilePath(setupFolder, name)));
}

void LanguageFile::release() {
    name_.clear();
    ini_.clear();
}

std::string LanguageFile::text(std::string_view section, std::string_view key, std::string_view def) const {
    return ini_.readString(section, key, def);
}

std::string FormatMessageText(std::string_view format, std::string_view argument) {
    std::string out(format);
    size_t at = out.find("%s");
    // Only the first "%s" is replaced, and before the "<#>" pass, so "<#>" inside the argument
    // also becomes a line break: "Cannot copy %s<#>Retry?" with "a.txt" gives "Cannot copy
    // a.txt\r\nRetry?".
    if (at != std::string::npos) out.replace(at, 2, argument);
    std::string result;
    size_t pos = 0;
    for (;;) {
        size_t hit = out.find("<#>", pos);
        if (hit == std::string::npos) break;
        result.append(out, pos, hit - pos);
        result += "\r\n";
        pos = hit + 3;
    }
    result.append(out, pos, std::string::npos);
    return result;
}

}  // namespace setup
