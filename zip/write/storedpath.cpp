/*
 * Derives the stored folder and the comparison path of a file from its parent folder and name
 * under the path options. storedFolderFor strips the first listed prefix that matches
 * case-insensitively; comparisonPathFor strips a fixed number of characters.
 */
#include "zip/write/storedpath.h"

#include "base/pathrules.h"
#include "base/utf8.h"

namespace orvo::zip {
namespace {

bool startsWithNoCase(std::string_view text, std::string_view prefix) {
    // An empty prefix never matches, so an empty list entry cannot strip anything.
    if (prefix.empty() || text.size() < prefix.size()) return false;
    // Compare code-point prefixes of equal byte length first; a case change
    // that alters the byte length (rare) falls back to the folded forms.
    if (base::utf8::equalsNoCase(text.substr(0, prefix.size()), prefix)) return true;
    // Fallback: the lowercased whole text must begin with the lowercased prefix.
    const std::string ft = base::utf8::toLower(text), fp = base::utf8::toLower(prefix);
    return ft.compare(0, fp.size(), fp) == 0;
}

// Returns empty when n reaches or passes the length.
std::string dropFront(std::string s, size_t n) { return n >= s.size() ? std::string() : s.substr(n); }

}  // namespace

std::string storedFolderFor(std::string_view path, const PathOptions& o) {
    if (!o.storePaths) return {};
    std::string folder = base::pathrules::parentOf(path);
    // For example, "/home/a" becomes "/home/a/".
    if (folder.empty() || folder.back() != '/') folder += '/';
    if (o.relativePaths) {
        for (const std::string& prefix : o.relativePathList) {
            if (startsWithNoCase(folder, prefix)) {
                folder = dropFront(folder, prefix.size());
                break;
            }
        }
    }
    // For example, "/home/a/" becomes "home/a/".
    if (!o.storeVolumes && !folder.empty() && folder.front() == '/') folder.erase(0, 1);
    return folder;
}

std::string comparisonPathFor(std::string_view path, const PathOptions& o) {
    const std::string name = base::pathrules::fileNameOf(path);
    if (!o.storePaths) return name;
    std::string folder = base::pathrules::parentOf(path) + "/";
    if (o.relativePaths)
        folder = dropFront(folder, o.rootDir.size());
    else if (!o.storeVolumes)
        folder = dropFront(folder, 1);
    return folder + name;
}

}  // namespace orvo::zip
