/*
 * Reads typed [Setup] values and list sections of the setup script over base::IniFile.
 * parseDecimal and splitFields are the shared parsers for numbers and entry fields.
 */
#include "setup/core/script.h"

namespace setup {

std::optional<long long> parseDecimal(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // At most 18 digits keeps v within long long, since 10^18 - 1 fits. A lone sign, "1.5" or
    // "0x10" gives nullopt, while " -42 " gives -42.
    if (text.empty() || text.size() > 18) return std::nullopt;
    long long v = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        v = v * 10 + (c - '0');
    }
    return negative ? -v : v;
}

std::vector<std::string> splitFields(std::string_view value, std::string_view separator) {
    std::vector<std::string> fields;
    if (value.empty()) return fields;
    size_t start = 0;
    for (;;) {
        // For example, "a*?b*?" with "*?" gives {"a","b"}, "*?a" gives {"", "a"}, and "a*?*?b"
        // keeps the empty middle field.
        size_t at = value.find(separator, start);
        if (at == std::string_view::npos) {
            // The last piece is a line only when something is left after the final break.
            if (start < value.size()) fields.emplace_back(value.substr(start));
            break;
        }
        fields.emplace_back(value.substr(start, at - start));
        start = at + separator.size();
    }
    return fields;
}

std::string productTitle(const SetupScript& script) {
    // The blank is always present, so an empty version leaves a trailing blank.
    return script.text(keys::AppName) + " " + script.text(keys::AppVersion);
}

long long SetupScript::integer(const IntKey& key) const {
    auto v = ini_.value(sections::Setup, key.name);
    if (!v) return key.def;
    auto n = parseDecimal(*v);
    // A present but non-numeric value, such as "yes", reads as the default, not as zero.
    return n ? *n : key.def;
}

bool SetupScript::flag(const FlagKey& key) const {
    auto v = ini_.value(sections::Setup, key.name);
    if (!v) return key.def;
    auto n = parseDecimal(*v);
    // Any nonzero number is true, negatives included, and a non-numeric value gives the default.
    return n ? *n != 0 : key.def;
}

std::string SetupScript::value(std::string_view section, std::string_view key) const {
    return ini_.readString(section, key, "");
}

std::vector<std::string> SetupScript::listValues(std::string_view section) const {
    std::vector<std::string> out;
    for (const std::string& key : ini_.keys(section)) out.push_back(ini_.readString(section, key, ""));
    return out;
}

}  // namespace setup
