#pragma once
// Include/exclude path patterns. A pattern is matched against folder + name
// (with "." appended when the name has no extension), without regard to case.
#include <string>
#include <string_view>
#include <vector>

namespace search {

// "*" and "?" wildcards where a "*" together with the "*" and "?" right after
// it matches any run of characters, and a pattern left with nothing but "*"
// and "?" matches the end of the text.
bool filterWildcardMatch(std::string_view pattern, std::string_view text);

// ">pattern" includes, "<pattern" or a bare pattern excludes; the first
// filter that matches decides, and an entry no filter matches passes.
bool passesFilters(const std::vector<std::string>& filters, std::string_view folder, std::string_view name);

}  // namespace search
