/*
 * Checks that groupDigits puts the separator between each group of three digits, keeps a minus
 * sign in front, and accepts a separator of several bytes, such as the UTF-8 narrow no-break
 * space.
 */
#include "base/numbertext.h"

#include <gtest/gtest.h>

namespace {

TEST(NumberText, GroupsDigitsWithTheGivenSeparator) {
    struct Case {
        int64_t value;
        const char* sep;
        const char* text;
    };
    for (const Case& c : {Case{0, ",", "0"}, Case{999, ",", "999"}, Case{1000, ",", "1,000"},
                          Case{-1, ",", "-1"}, Case{-1234, ",", "-1,234"}, Case{1234567, ".", "1.234.567"},
                          Case{5368709120, "\u202f", "5\u202f368\u202f709\u202f120"}})
        EXPECT_EQ(base::groupDigits(c.value, c.sep), c.text) << c.value;
}

}  // namespace
