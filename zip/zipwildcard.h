#pragma once
// The engine's own wildcard match, used for the exclude and no-compress lists,
// folder walking and the extraction patterns. Besides "*" and "?" it knows
// character sets written between < and > ("<a-c>", "<!0-9>", "<^x>").
#include <string_view>

namespace orvo::zip {

// Case-insensitive; "*" alone matches every name. A "<" without its closing
// ">" is an ordinary character.
bool zipWildcardMatch(std::string_view pattern, std::string_view name);

}  // namespace orvo::zip
