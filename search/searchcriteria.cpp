/*
 * Combines the five criteria parts. Clear resets each part in turn. Matching short-circuits
 * through attributes, size, stamps and path filters before the content test runs.
 */
#include "search/searchcriteria.h"

namespace search {

void TSearchCriteria::Clear() {
    files_.Clear();
    attributes_.Clear();
    timeStamp_.Clear();
    size_.Clear();
    content_.Clear();
}

bool TSearchCriteria::Matches(const std::string& folder, const TDirEntry& entry) const {
    return MatchesBeforeContent(folder, entry) && content_.Matches(folder, entry);
}

bool TSearchCriteria::MatchesBeforeContent(const std::string& folder, const TDirEntry& entry) const {
    return attributes_.Matches(entry) && size_.Matches(entry) && timeStamp_.Matches(entry) &&
           files_.Matches(folder, entry);
}

}  // namespace search
