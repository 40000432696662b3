#pragma once
// ExpandPlaceholders: script variables, then the built-in placeholders in their
// fixed order, then one environment reference "<%NAME%>", then "<#>" line
// breaks. Names compare without regard to case. Text put in by a variable is
// expanded further; text put in by a built-in placeholder or the environment
// is not.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace setup {

// Script variables (name with its angle brackets, value) in definition order.
using VariableList = std::vector<std::pair<std::string, std::string>>;

class PlaceholderSource {
public:
    virtual ~PlaceholderSource() = default;
    // The value of one built-in placeholder, named as in builtinPlaceholders()
    // ("<AppName>"); nullopt when it cannot be computed (it then stays in the text).
    virtual std::optional<std::string> PlaceholderValue(std::string_view placeholder) const = 0;
    // A process environment variable; unset gives "".
    virtual std::string environmentValue(const std::string& name) const;
};

// The built-in placeholders in the order they are treated.
const std::vector<std::string_view>& builtinPlaceholders();

std::string ExpandPlaceholders(std::string_view text, const VariableList& variables, const PlaceholderSource& source);

// A path-typed field after expansion: "\" becomes "/", except in an address
// (a text holding "://" or starting with "mailto:"), which is left as it is.
std::string pathField(std::string_view expanded);

// Case-insensitive search (byte offset, or npos) and replace-all, used for
// placeholder and variable names.
size_t findNoCase(std::string_view text, std::string_view needle, size_t from = 0);
std::string replaceAllNoCase(std::string_view text, std::string_view needle, std::string_view replacement);

}  // namespace setup
