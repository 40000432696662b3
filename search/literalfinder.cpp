/*
 * Substring search with optional ASCII case folding. The constructor picks two probe positions by
 * byte rarity from a fixed frequency order. find dispatches to a 32-wide AVX2 loop when the CPU
 * has it, otherwise to a 16-wide SSE2 loop. Each loop compares the two probe bytes of many
 * candidate starts at once and runs the full compare only where both agree, finishing with a
 * scalar loop. Folding works by OR-ing 0x20 into haystack letters before comparing with the
 * lower-case needle.
 */
#include "search/literalfinder.h"

#include <immintrin.h>

#include <cstring>
#include <string_view>

namespace search {
namespace {

// Bytes of text and source files, most common first (a rough order; bytes
// not listed, controls and non-ASCII, are taken as rare).
constexpr std::string_view kCommonFirst =
    " et_ainsrolc\ndupmf(),;h*ET\t/gbSAIRNCLO.-xyv01DPMF=#wk\"2><UBGH{}:3486579&[]VWXKY'qjzQJZ+|!\\%?@~^$`\r";

// Rarity is the index in kCommonFirst, 255 when absent, so a larger value means rarer: ' ' scores
// 0, 'e' 1.
unsigned rarity(uint8_t b, bool fold) {
    const size_t at = kCommonFirst.find(char(b));
    unsigned r = at == std::string_view::npos ? 255u : unsigned(at);
    if (fold && ((b | 0x20) >= 'a' && (b | 0x20) <= 'z')) {
        // Either case matches: as common as the more common of the two.
        const size_t other = kCommonFirst.find(char(b ^ 0x20));
        if (other != std::string_view::npos && unsigned(other) < r) r = unsigned(other);
    }
    return r;
}

bool isLetter(uint8_t b) { return (b | 0x20) >= 'a' && (b | 0x20) <= 'z'; }

}  // namespace

LiteralFinder::LiteralFinder(const uint8_t* needle, size_t m, bool asciiFold) : needle_(needle, needle + m), fold_(m, 0) {
    // fold_ holds 0x20 only at letter positions, so digits and punctuation still compare exactly.
    for (size_t i = 0; i < m; ++i)
        if (asciiFold && isLetter(needle_[i])) fold_[i] = 0x20;
    // The rarest byte, then the rarest byte of another value (another
    // position of the same value when the phrase has no other).
    for (size_t i = 1; i < m; ++i)
        if (rarity(needle_[i], asciiFold) > rarity(needle_[k1_], asciiFold)) k1_ = i;
    // With "aaa" no byte differs from the first probe, so best stays -1 and k2_ becomes 1; a
    // one-byte needle gets k2_ == k1_ == 0.
    long best = -1;
    for (size_t i = 0; i < m; ++i)
        if (needle_[i] != needle_[k1_] &&
            (best < 0 || rarity(needle_[i], asciiFold) > rarity(needle_[size_t(best)], asciiFold)))
            best = long(i);
    k2_ = best >= 0 ? size_t(best) : m > 1 ? (k1_ == 0 ? 1 : 0) : k1_;
    // The CPU probe runs once per process; the static's initialisation is thread-safe under C++11.
    static const bool avx2 = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx2") != 0;
    }();
    avx2_ = avx2;
}

bool LiteralFinder::matchesAt(const uint8_t* p) const {
    const size_t m = needle_.size();
    for (size_t j = 0; j < m; ++j)
        if (uint8_t(p[j] | fold_[j]) != needle_[j]) return false;
    return true;
}

size_t LiteralFinder::find(const uint8_t* hay, size_t len, size_t from) const {
    const size_t m = needle_.size();
    // Rejects an empty needle, a start past the end and too little room, which also keeps `last`
    // below from wrapping.
    if (m == 0 || from >= len || len - from < m) return npos;
    return avx2_ ? findAvx2(hay, len, from) : findSse2(hay, len, from);
}

size_t LiteralFinder::findSse2(const uint8_t* hay, size_t len, size_t from) const {
    const size_t last = len - needle_.size();  // the last possible start
    const __m128i v1 = _mm_set1_epi8(char(needle_[k1_])), f1 = _mm_set1_epi8(char(fold_[k1_]));
    const __m128i v2 = _mm_set1_epi8(char(needle_[k2_])), f2 = _mm_set1_epi8(char(fold_[k2_]));
    size_t i = from;
    // Stopping at i + 15 <= last keeps all 16 lanes valid starts, and the loads then reach at most
    // last + m - 1 = len - 1.
    for (; i + 15 <= last; i += 16) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(hay + i + k1_));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(hay + i + k2_));
        const __m128i eq = _mm_and_si128(_mm_cmpeq_epi8(_mm_or_si128(a, f1), v1), _mm_cmpeq_epi8(_mm_or_si128(b, f2), v2));
        // Set bits are taken lowest first, so the earliest candidate is checked first; mask &=
        // mask - 1 clears the bit just handled.
        for (unsigned mask = unsigned(_mm_movemask_epi8(eq)); mask; mask &= mask - 1) {
            const size_t at = i + size_t(__builtin_ctz(mask));
            if (matchesAt(hay + at)) return at;
        }
    }
    // The fewer than 16 starts left are checked one by one.
    for (; i <= last; ++i)
        if (matchesAt(hay + i)) return i;
    return npos;
}

__attribute__((target("avx2"))) size_t LiteralFinder::findAvx2(const uint8_t* hay, size_t len, size_t from) const {
    const size_t last = len - needle_.size();
    const __m256i v1 = _mm256_set1_epi8(char(needle_[k1_])), f1 = _mm256_set1_epi8(char(fold_[k1_]));
    const __m256i v2 = _mm256_set1_epi8(char(needle_[k2_])), f2 = _mm256_set1_epi8(char(fold_[k2_]));
    size_t i = from;
    for (; i + 31 <= last; i += 32) {
        const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(hay + i + k1_));
        const __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(hay + i + k2_));
        const __m256i eq =
            _mm256_and_si256(_mm256_cmpeq_epi8(_mm256_or_si256(a, f1), v1), _mm256_cmpeq_epi8(_mm256_or_si256(b, f2), v2));
        for (unsigned mask = unsigned(_mm256_movemask_epi8(eq)); mask; mask &= mask - 1) {
            const size_t at = i + size_t(__builtin_ctz(mask));
            if (matchesAt(hay + at)) return at;
        }
    }
    // Fewer than 32 starts remain; the SSE2 routine may take one more 16-wide block before its
    // scalar tail.
    return findSse2(hay, len, i);
}

}  // namespace search
