/*
 * Checks zipWildcardMatch against a table of pattern, name and expected result, with one generated
 * test per row, named by its label. The rows show that case is ignored, also beyond ASCII, that
 * "?" needs exactly one character and that "*" matches any run. Sets in angle brackets hold single
 * characters or ranges and are negated by a leading "!" or "^", and an unclosed "<" is taken
 * literally.
 */
#include "zip/zipwildcard.h"

#include <gtest/gtest.h>

using orvo::zip::zipWildcardMatch;

struct WildcardCase {
    const char* label;
    const char* pattern;
    const char* name;
    bool matches;
};

class ZipWildcard : public testing::TestWithParam<WildcardCase> {};

TEST_P(ZipWildcard, Matches) {
    const auto& c = GetParam();
    EXPECT_EQ(zipWildcardMatch(c.pattern, c.name), c.matches);
}

// Each label becomes the test's name, so it must be a valid identifier.
INSTANTIATE_TEST_SUITE_P(
    Patterns, ZipWildcard,
    testing::Values(WildcardCase{"StarAloneMatchesAll", "*", "anything.at.all", true},
                    WildcardCase{"CaseIgnored", "*.TXT", "notes.txt", true},
                    WildcardCase{"QuestionIsOneCharacter", "a?c", "abc", true},
                    WildcardCase{"QuestionNeedsACharacter", "a?c", "ac", false},
                    WildcardCase{"StarInTheMiddle", "a*z", "abcz", true},
                    WildcardCase{"StarNeedsTheRest", "a*z", "abcy", false},
                    WildcardCase{"SetRange", "<a-c>x", "Bx", true},
                    WildcardCase{"SetRangeMiss", "<a-c>x", "dx", false},
                    WildcardCase{"SetNegatedByBang", "<!a-c>x", "dx", true},
                    WildcardCase{"SetNegatedByCaret", "<^0-9>*", "1x", false},
                    WildcardCase{"SetSingles", "file<12>.dat", "file2.dat", true},
                    WildcardCase{"UnclosedSetIsLiteral", "<ab", "<ab", true},
                    WildcardCase{"NonAsciiCaseIgnored", "\xC3\x84*", "\xC3\xA4rger", true},
                    WildcardCase{"FolderAndName", "*/sub/*.c", "src/sub/main.c", true}),
    [](const auto& info) { return info.param.label; });
