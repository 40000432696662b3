/*
 * Maps locale names to language identifiers through a fixed table: the exact locale first, then
 * the first row of the same two-letter language, otherwise 0.
 */
#include "setup/core/lcid.h"

#include <cstdlib>
#include <string>

namespace setup {
namespace {

struct Entry {
    const char* locale;
    int id;
};

// Ordered so that a language's first row is its primary country.
constexpr Entry kTable[] = {
    {"en_US", 1033}, {"en_GB", 2057}, {"en_AU", 3081}, {"en_CA", 4105}, {"en_NZ", 5129}, {"en_IE", 6153},
    {"de_DE", 1031}, {"de_CH", 2055}, {"de_AT", 3079}, {"fr_FR", 1036}, {"fr_BE", 2060}, {"fr_CA", 3084},
    {"fr_CH", 4108}, {"es_ES", 3082}, {"es_MX", 2058}, {"it_IT", 1040}, {"it_CH", 2064}, {"nl_NL", 1043},
    {"nl_BE", 2067}, {"pt_BR", 1046}, {"pt_PT", 2070}, {"ru_RU", 1049}, {"pl_PL", 1045}, {"ja_JP", 1041},
    {"zh_CN", 2052}, {"zh_TW", 1028}, {"ko_KR", 1042}, {"cs_CZ", 1029}, {"da_DK", 1030}, {"fi_FI", 1035},
    {"el_GR", 1032}, {"hu_HU", 1038}, {"nb_NO", 1044}, {"sv_SE", 1053}, {"tr_TR", 1055}, {"uk_UA", 1058},
    {"he_IL", 1037}, {"ar_SA", 1025}, {"ro_RO", 1048}, {"sk_SK", 1051}, {"sl_SI", 1060}, {"hr_HR", 1050},
    {"bg_BG", 1026}, {"lt_LT", 1063}, {"lv_LV", 1062}, {"et_EE", 1061}, {"ca_ES", 1027}, {"th_TH", 1054},
    {"id_ID", 1057}, {"vi_VN", 1066},
};

}  // namespace

int languageIdForLocale(std::string_view name) {
    // The codeset and modifier go and hyphens become underscores: "de-AT.UTF-8@euro" becomes
    // "de_AT", giving 3079.
    name = name.substr(0, name.find_first_of(".@"));
    std::string n(name);
    for (char& c : n)
        if (c == '-') c = '_';
    for (const Entry& e : kTable)
        if (n == e.locale) return e.id;
    // An unlisted country keeps its language: "de_LU" matches no row, then takes de_DE's 1031; "C"
    // and "POSIX" give 0.
    if (n.size() >= 2) {
        const std::string language = n.substr(0, n.find('_'));
        for (const Entry& e : kTable)
            if (std::string_view(e.locale).substr(0, 2) == language && language.size() == 2) return e.id;
    }
    return 0;
}

int systemLanguageIdFromEnvironment() {
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(var);
        // The first non-empty variable decides even when unknown: LC_ALL="C" gives 0 though LANG
        // may name a listed locale.
        if (v && *v) return languageIdForLocale(v);
    }
    return 0;
}

}  // namespace setup
