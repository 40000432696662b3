#pragma once
// Windows language identifiers (LCIDs) for locale names, for the
// "system default language" that language files are matched against.
#include <string_view>

namespace setup {

// "en_US", "en-US", "en_US.UTF-8" -> 1033; a language alone ("de") gives its
// primary country's identifier; unknown -> 0.
int languageIdForLocale(std::string_view localeName);

// From $LC_ALL, $LC_MESSAGES, $LANG (in that order).
int systemLanguageIdFromEnvironment();

}  // namespace setup
