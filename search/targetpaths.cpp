/*
 * Builds the list of folders to search. splitList breaks ";"-separated text into trimmed, unique
 * items. readLevelMarker reads an optional level prefix before ">" or a "<" before a folder and
 * expands the folder against the base folder. TTargetPaths keeps one entry per folder, holding its
 * de-duplicated masks. Folder lookups compare exact strings, while mask and list items compare
 * without regard to case.
 */
#include "search/targetpaths.h"

#include "base/pathrules.h"
#include "base/utf8.h"

#include <climits>
#include <optional>

namespace search {
namespace {

std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

// Decimal with an optional sign, or hexadecimal after "$" or "0x"; a value
// outside the 32-bit range is not a number.
std::optional<long long> readNumber(std::string_view s) {
    s = trim(s);
    bool negative = false;
    if (!s.empty() && (s.front() == '-' || s.front() == '+')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    int radix = 10;
    if (!s.empty() && s.front() == '$') {
        radix = 16;
        s.remove_prefix(1);
    } else if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
        radix = 16;
        s.remove_prefix(2);
    }
    if (s.empty()) return std::nullopt;
    long long value = 0;
    for (char c : s) {
        int digit;
        if (c >= '0' && c <= '9') digit = c - '0';
        else if (radix == 16 && c >= 'a' && c <= 'f') digit = c - 'a' + 10;
        else if (radix == 16 && c >= 'A' && c <= 'F') digit = c - 'A' + 10;
        else return std::nullopt;
        value = value * radix + digit;
        // The check after each digit keeps the value from overflowing; hex up to $FFFFFFFF
        // (4294967295) passes, since the int range below applies to decimal only.
        if (value > 0xFFFFFFFFLL) return std::nullopt;
    }
    if (negative) value = -value;
    if (radix == 10 && (value > INT_MAX || value < INT_MIN)) return std::nullopt;
    return value;
}

// Levels are unsigned 16-bit: -1 becomes 65535.
uint16_t asLevel(long long v) { return uint16_t(static_cast<unsigned long long>(v) & 0xFFFF); }

}  // namespace

void TTargetPath::addMask(const std::string& mask) {
    // Masks that differ only in case are taken as equal, and the first spelling is kept.
    for (const auto& m : FileMasks)
        if (base::utf8::equalsNoCase(m, mask)) return;
    FileMasks.push_back(mask);
}

TTargetPath& TTargetPaths::findOrAdd(const std::string& folder) {
    // Folders compare case-sensitively, so "/Tmp/" and "/tmp/" become two targets.
    for (auto& t : items_)
        if (t.Folder == folder) return t;
    items_.emplace_back();
    items_.back().Folder = folder;
    return items_.back();
}

const TTargetPath* TTargetPaths::find(const std::string& folder) const {
    for (const auto& t : items_)
        if (t.Folder == folder) return &t;
    return nullptr;
}

std::vector<std::string> splitList(std::string_view text, bool ignoreCase) {
    std::vector<std::string> out;
    size_t start = 0;
    // Using <= lets the text after the last ";" be read, so "a;;b;" yields "a" and "b", with the
    // empty parts dropped.
    while (start <= text.size()) {
        size_t end = text.find(';', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view part = trim(text.substr(start, end - start));
        start = end + 1;
        if (part.empty()) continue;
        bool seen = false;
        for (const auto& o : out)
            if (ignoreCase ? base::utf8::equalsNoCase(o, part) : o == part) seen = true;
        // Duplicates keep their first occurrence and order.
        if (!seen) out.emplace_back(part);
    }
    return out;
}

LevelMarker readLevelMarker(std::string_view text, bool subfolders, uint16_t minLevel, uint16_t maxLevel,
                            std::string_view baseFolder) {
    LevelMarker m{{}, subfolders, minLevel, maxLevel};
    std::string_view rest = text;
    // "2-5>/tmp" gives levels 2 to 5, "3>/tmp" gives 0 to 3, and ">/tmp" keeps the passed levels;
    // all three force subfolders on.
    if (size_t gt = text.find('>'); gt != std::string_view::npos) {
        m.subfolders = true;
        const std::string_view levels = trim(text.substr(0, gt));
        rest = text.substr(gt + 1);
        if (!levels.empty()) {
            if (size_t dash = levels.find('-'); dash != std::string_view::npos) {
                // A side that is not a number keeps the passed level, so "1->x" leaves maxLevel
                // unchanged, and "-1" becomes 65535 through asLevel.
                if (auto a = readNumber(levels.substr(0, dash))) m.minLevel = asLevel(*a);
                if (auto b = readNumber(levels.substr(dash + 1))) m.maxLevel = asLevel(*b);
            } else {
                if (auto n = readNumber(levels)) m.maxLevel = asLevel(*n);
                m.minLevel = 0;
            }
        }
    } else if (size_t lt = text.find('<'); lt != std::string_view::npos) {
        // "<" turns subfolders off, and any text before it is ignored.
        m.subfolders = false;
        rest = text.substr(lt + 1);
    }
    m.folder = expandFolder(trim(rest), baseFolder);
    return m;
}

std::string expandFolder(std::string_view folder, std::string_view baseFolder) {
    std::string out = base::pathrules::absolutePath(folder, baseFolder);
    // A trailing "/" is added when missing, so "/tmp" and "/tmp/" give the same key for findOrAdd.
    if (out.back() != '/') out += '/';
    return out;
}

}  // namespace search
