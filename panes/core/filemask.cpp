/*
 * Holds the file mask: its text, the patterns split from it and a recent list. New text from the
 * box, "all files" and recent choices all pass through apply, which keeps pattern set and text
 * together.
 */
#include "panes/core/filemask.h"

#include "base/wildcard.h"

namespace panes {

namespace {
// Only spaces and tabs count as blank; an empty string is blank as well.
bool blank(const std::string& s) { return s.find_first_not_of(" \t") == std::string::npos; }
}  // namespace

void FileMask::apply(const std::string& mask) {
    filter_ = mask;
    patterns_ = base::wildcard::splitMasks(mask);
    // A mask that yields no patterns matches everything, as "*".
    if (patterns_.empty()) patterns_ = {"*"};
}

std::string FileMask::enter(const std::string& boxText) {
    // Blank text resets to all files and is not added to the recent list.
    if (blank(boxText)) return allFiles();
    apply(boxText);
    recent_.add(boxText);
    return boxText;
}

std::string FileMask::allFiles() {
    apply("*");
    return "*";
}

std::string FileMask::chooseRecent(size_t index) {
    // An index past the recent list changes nothing and returns the current filter.
    if (index >= recent_.items().size()) return filter_;
    // The mask is copied before choose, which may change the recent items.
    const std::string mask = recent_.items()[index];
    recent_.choose(index);
    apply(mask);
    return mask;
}

// Returns a copy of the patterns.
std::vector<std::string> FileMask::patterns() const { return patterns_; }

bool FileMask::accepts(const std::string& fileName) const {
    return base::wildcard::matchAny(patterns_, fileName);
}

}  // namespace panes
