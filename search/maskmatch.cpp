/*
 * Matches names against one wildcard mask, taking "*" and "*.*" as matching every name.
 */
#include "search/maskmatch.h"

#include "base/wildcard.h"

namespace search {

MaskMatcher::MaskMatcher(std::string mask) : mask_(std::move(mask)), all_(mask_ == "*" || mask_ == "*.*") {}

bool MaskMatcher::operator()(std::string_view name) const { return all_ || base::wildcard::match(mask_, name); }

}  // namespace search
