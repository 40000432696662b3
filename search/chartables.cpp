/*
 * Builds the shared case-mapping and delimiter tables from a process-wide classification locale,
 * C.UTF-8 or else plain C. The constructor fills the UTF-16 tables first, then the byte tables,
 * which go through Windows-1252 to Unicode and back. get() builds one instance on first use and
 * hands out that same one afterwards.
 */
#include "search/chartables.h"

#include "base/codepage.h"

#include <cwctype>
#include <locale.h>

namespace search {
namespace {

locale_t classificationLocale() {
    static locale_t loc = [] {
        // The locale is created only once, by the static initialiser.
        locale_t l = newlocale(LC_CTYPE_MASK, "C.UTF-8", locale_t(0));
        return l ? l : newlocale(LC_CTYPE_MASK, "C", locale_t(0));
    }();
    return loc;
}

bool isSurrogate(uint32_t u) { return u >= 0xD800 && u <= 0xDFFF; }

}  // namespace

CharTables::CharTables() {
    using base::codepage::CodePage;
    const locale_t loc = classificationLocale();
    for (uint32_t u = 0; u < 65536; ++u) {
        wideIdentity[u] = uint16_t(u);
        if (isSurrogate(u)) {
            wideLower[u] = uint16_t(u);
            wideDelimiter[u] = true;
            continue;
        }
        const wint_t lower = towlower_l(wint_t(u), loc);
        // A lower case that needs more than one UTF-16 unit, or lands on a surrogate, cannot be
        // stored, so the unit keeps itself.
        wideLower[u] = lower <= 0xFFFF && !isSurrogate(lower) ? uint16_t(lower) : uint16_t(u);
        // Code 0 is a delimiter even if the locale classed it otherwise.
        wideDelimiter[u] = u == 0 || !iswalnum_l(wint_t(u), loc);
    }
    for (uint32_t b = 0; b < 256; ++b) {
        byteIdentity[b] = uint8_t(b);
        asciiLower[b] = (b >= 'A' && b <= 'Z') ? uint8_t(b + 32) : uint8_t(b);
        const char32_t ch = base::codepage::toUnicode(CodePage::Cp1252, uint8_t(b));
        const wint_t lower = towlower_l(wint_t(ch), loc);
        const int back = base::codepage::fromUnicode(CodePage::Cp1252, char32_t(lower));
        // A negative result means the lower case has no Windows-1252 byte, so the byte stays
        // unchanged.
        byteLower[b] = back >= 0 ? uint8_t(back) : uint8_t(b);
        byteDelimiter[b] = b == 0 || !iswalnum_l(wint_t(ch), loc);
    }
}

const CharTables& CharTables::get() {
    static const CharTables* tables = new CharTables();
    return *tables;
}

}  // namespace search
