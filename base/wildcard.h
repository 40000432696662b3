#pragma once
// File-name masks: "*" and "?" wildcards, compared without regard to case.
#include <string>
#include <string_view>
#include <vector>

namespace base::wildcard {

// One pattern against one name. "*.*" matches every name, with or without a dot.
bool match(std::string_view pattern, std::string_view name);
// Splits a ";"-separated mask list, trimming blanks and dropping empty parts.
std::vector<std::string> splitMasks(std::string_view masks);
// True when any mask of the list matches; an empty list matches nothing.
bool matchAny(const std::vector<std::string>& masks, std::string_view name);

}  // namespace base::wildcard
