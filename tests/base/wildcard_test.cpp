/*
 * Checks wildcard matching of names against masks, ignoring case, and the splitting of a
 * semicolon-separated mask list into masks.
 */
#include "base/wildcard.h"

#include <gtest/gtest.h>

using namespace base::wildcard;

TEST(Wildcard, Matching) {
    struct Case { const char* pattern; const char* name; bool match; };
    // "*.*" also matches a name with no dot, the match must cover the whole name ("*.txt" rejects
    // "a.txt.bak"), and "?" takes exactly one character. The last case uses a multi-byte UTF-8
    // prefix.
    const Case cases[] = {
        {"*.*", "README", true},     {"*.*", "a.b", true},        {"*.txt", "A.TXT", true},
        {"*.txt", "a.txt.bak", false}, {"a?c", "abc", true},      {"a?c", "ac", false},
        {"*a*b", "xxaxxb", true},    {"*a*b", "xxaxxbc", false},  {"", "", true},
        {"DATA*", "data1.bin", true}, {"\xC3\x84*", "\xC3\xA4pfel", true},
    };
    for (const auto& c : cases) EXPECT_EQ(match(c.pattern, c.name), c.match) << c.pattern << " " << c.name;
}

TEST(Wildcard, MaskLists) {
    // Spaces around masks are trimmed and empty entries are dropped, which leaves two masks.
    auto masks = splitMasks(" *.txt ; ;*.doc;");
    ASSERT_EQ(masks.size(), 2u);
    EXPECT_TRUE(matchAny(masks, "x.DOC"));
    EXPECT_FALSE(matchAny(masks, "x.pdf"));
    EXPECT_FALSE(matchAny({}, "x"));
}
