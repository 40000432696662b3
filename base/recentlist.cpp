/*
 * Keeps a most-recent-first list capped at maximum entries, holding either paths that are made
 * absolute and compared exactly or text that is compared case-insensitively. add and choose move
 * an entry to the front; load and save keep the list in one ini section under the keys MRU1 to
 * MRUmaximum, and menuCaptions numbers the entries for a menu.
 */
#include "base/recentlist.h"

#include "base/inifile.h"
#include "base/pathrules.h"
#include "base/utf8.h"

namespace base {

RecentList::RecentList(std::string section, int maximum, Kind kind)
    : section_(std::move(section)), maximum_(maximum), kind_(kind) {}

bool RecentList::same(const std::string& a, const std::string& b) const {
    return kind_ == Kind::Paths ? a == b : utf8::equalsNoCase(a, b);
}

void RecentList::add(const std::string& entry) {
    const std::string value = kind_ == Kind::Paths ? expandPath(entry) : entry;
    if (value.empty()) return;
    // With maximum 3 and [b, c, d], adding c gives [c, b, d]; adding e then gives [e, c, b, d],
    // trimmed to [e, c, b].
    std::erase_if(items_, [&](const std::string& e) { return same(e, value); });
    items_.insert(items_.begin(), value);
    if (int(items_.size()) > maximum_) items_.resize(size_t(maximum_));
}

void RecentList::remove(const std::string& entry) {
    const std::string value = kind_ == Kind::Paths ? expandPath(entry) : entry;
    // Removes stored entries that match either the expanded or the raw form.
    std::erase_if(items_, [&](const std::string& e) { return same(e, value) || same(e, entry); });
}

void RecentList::load(const base::IniFile& ini) {
    items_.clear();
    for (int i = 1; i <= maximum_; ++i) {
        std::string v = ini.readString(section_, "MRU" + std::to_string(i), "");
        if (!v.empty()) items_.push_back(std::move(v));
    }
}

void RecentList::save(base::IniFile& ini) const {
    for (int i = 1; i <= maximum_; ++i) {
        const std::string key = "MRU" + std::to_string(i);
        // Keys past the list's end are deleted, so a longer old list leaves no stale entries.
        if (size_t(i) <= items_.size()) ini.writeString(section_, key, items_[size_t(i) - 1]);
        else ini.deleteKey(section_, key);
    }
}

std::vector<std::string> RecentList::menuCaptions() const {
    std::vector<std::string> out;
    for (size_t i = 0; i < items_.size(); ++i) {
        // Marks run from 1 to 9, then A, B and so on; a lone '&' is doubled so it shows literally.
        const char mark = i < 9 ? char('1' + i) : char('A' + (i - 9));
        std::string caption = std::string("&") + mark + " ";
        for (char c : items_[i]) {
            if (c == '&') caption += '&';
            caption += c;
        }
        out.push_back(std::move(caption));
    }
    return out;
}

void RecentList::choose(size_t index) {
    if (index >= items_.size()) return;
    // A copy, since erase would leave a reference dangling.
    const std::string entry = items_[index];
    items_.erase(items_.begin() + long(index));
    items_.insert(items_.begin(), entry);
    if (onChoose) onChoose(entry);
}

std::string RecentList::expandPath(const std::string& path) {
    if (path.empty()) return path;
    return pathrules::absolutePath(path, "/");
}

}  // namespace base
