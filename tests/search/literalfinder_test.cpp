// The vectorised finder against a plain byte-by-byte search: phrases of
// every length up to past a vector width, at every position near the ends,
// over text that mixes the letters' cases with the bytes one bit away from
// them ('@' and '`', '[' and '{'), which must never count as letters.
#include "search/literalfinder.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

using search::LiteralFinder;

namespace {

size_t naive(const std::string& hay, const std::string& needle, size_t from, bool fold) {
    auto same = [&](char a, char b) {
        if (!fold) return a == b;
        auto low = [](char c) { return c >= 'A' && c <= 'Z' ? char(c | 0x20) : c; };
        return low(a) == low(b);
    };
    for (size_t i = from; i + needle.size() <= hay.size(); ++i) {
        size_t j = 0;
        while (j < needle.size() && same(hay[i + j], needle[j])) ++j;
        if (j == needle.size()) return i;
    }
    return LiteralFinder::npos;
}

std::string lower(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = char(c | 0x20);
    return s;
}

}  // namespace

TEST(LiteralFinder, AgreesWithAPlainSearch) {
    std::mt19937 rng(5);
    const std::string alphabet = "aAbB@`[{_ \xE9\xC9";
    for (int round = 0; round < 3000; ++round) {
        const size_t hayLen = rng() % 120;
        std::string hay;
        for (size_t i = 0; i < hayLen; ++i) hay += alphabet[rng() % alphabet.size()];
        const size_t m = 1 + rng() % 40;
        std::string needle;
        if (hayLen >= m && rng() % 2) {
            needle = hay.substr(rng() % (hayLen - m + 1), m);  // present at least once
        } else {
            for (size_t i = 0; i < m; ++i) needle += alphabet[rng() % alphabet.size()];
        }
        for (bool fold : {false, true}) {
            const std::string n = fold ? lower(needle) : needle;
            const LiteralFinder f(reinterpret_cast<const uint8_t*>(n.data()), n.size(), fold);
            const size_t from = hayLen ? rng() % (hayLen + 1) : 0;
            ASSERT_EQ(f.find(reinterpret_cast<const uint8_t*>(hay.data()), hay.size(), from), naive(hay, n, from, fold))
                << "hay '" << hay << "' needle '" << n << "' from " << from << " fold " << fold;
        }
    }
}

TEST(LiteralFinder, LongTextWithTheOccurrenceAtTheVeryEnd) {
    std::string hay(100000, 'x');
    hay += "Pthread_Mutex_LOCK";
    const std::string n = "pthread_mutex_lock";
    const LiteralFinder folded(reinterpret_cast<const uint8_t*>(n.data()), n.size(), true);
    EXPECT_EQ(folded.find(reinterpret_cast<const uint8_t*>(hay.data()), hay.size(), 0), 100000u);
    const LiteralFinder exact(reinterpret_cast<const uint8_t*>(n.data()), n.size(), false);
    EXPECT_EQ(exact.find(reinterpret_cast<const uint8_t*>(hay.data()), hay.size(), 0), LiteralFinder::npos);
}
