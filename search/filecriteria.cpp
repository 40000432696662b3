/*
 * The setters drop the cached target list whenever an input that shapes it changes, and
 * TargetPaths rebuilds the list lazily. Masks from the file-name list go to every entry of the
 * location list, while each explicit path adds its own folder with a single mask. Folders merge on
 * the exact expanded path, so a later item overwrites the level settings of an earlier one for the
 * same folder while masks accumulate.
 */
#include "search/filecriteria.h"

#include "search/pathfilter.h"

namespace search {

void TFileCriteria::setFileName(const std::string& v) {
    // The comma operator ties both steps to the test, so setting an unchanged value keeps the
    // cached targets.
    if (v != fileName_) fileName_ = v, invalidate();
}
void TFileCriteria::setLocation(const std::string& v) {
    if (v != location_) location_ = v, invalidate();
}
void TFileCriteria::setPaths(const std::vector<std::string>& v) {
    if (v != paths_) paths_ = v, invalidate();
}
void TFileCriteria::setSubfolders(bool v) {
    if (v != subfolders_) subfolders_ = v, invalidate();
}
void TFileCriteria::setMinLevel(uint16_t v) {
    if (v != minLevel_) minLevel_ = v, invalidate();
}
void TFileCriteria::setMaxLevel(uint16_t v) {
    if (v != maxLevel_) maxLevel_ = v, invalidate();
}

void TFileCriteria::setBaseFolder(const std::string& v) {
    if (v != baseFolder_) baseFolder_ = v, invalidate();
}

void TFileCriteria::Clear() { *this = TFileCriteria(); }

const TTargetPaths& TFileCriteria::TargetPaths() const {
    if (targets_) return *targets_;
    auto targets = std::make_shared<TTargetPaths>();
    // Masks are de-duplicated without regard to case; an empty list means every name through
    // "*.*".
    std::vector<std::string> masks = splitList(fileName_, true);
    if (masks.empty()) masks.push_back("*.*");

    auto apply = [&](const LevelMarker& m, const std::vector<std::string>& addMasks) {
        TTargetPath& t = targets->findOrAdd(m.folder);
        t.Subfolders = m.subfolders;
        t.MinLevel = m.minLevel;
        t.MaxLevel = m.maxLevel;
        for (const auto& mask : addMasks) t.addMask(mask);
    };
    for (const auto& part : splitList(location_, false))
        apply(readLevelMarker(part, subfolders_, minLevel_, maxLevel_, baseFolder_), masks);
    for (const auto& raw : paths_) {
        const std::string_view entry = [&] {
            std::string_view s = raw;
            while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
            while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
            return s;
        }();
        if (entry.empty()) continue;
        const size_t slash = entry.rfind('/');
        std::string mask(slash == std::string_view::npos ? entry : entry.substr(slash + 1));
        if (mask.empty()) mask = "*.*";
        // The folder part keeps its "/" so that "/*.txt" names the root.
        const std::string_view folder = slash == std::string_view::npos ? std::string_view() : entry.substr(0, slash + 1);
        apply(readLevelMarker(folder, subfolders_, minLevel_, maxLevel_, baseFolder_), {mask});
    }
    // The list is published only once it is complete, and copies of the criteria keep sharing
    // whichever list they already hold.
    targets_ = std::move(targets);
    return *targets_;
}

bool TFileCriteria::Matches(const std::string& folder, const TDirEntry& entry) const {
    return passesFilters(filters_, folder, entry.Name);
}

}  // namespace search
