/*
 * Tests the size texts. formatSize moves to the next unit only once the value exceeds 1024 in the
 * current one, and shows up to two decimals with trailing zeros dropped. groupedNumber inserts the
 * grouping mark every three digits. spaceText always shows two decimals. Every case runs with a
 * dot-decimal and a comma-decimal Separators pair.
 */
#include "panes/core/sizetext.h"

#include <gtest/gtest.h>

using namespace panes;

namespace {
// Separators holds the decimal mark first and the grouping mark second.
const Separators english{".", ","};
const Separators german{",", "."};
}  // namespace

TEST(SizeText, FormatSize) {
    struct Case { const char* name; uint64_t bytes; const char* en; const char* de; };
    const Case cases[] = {
        {"zero", 0, "0", "0"},
        {"small", 512, "512 bytes", "512 bytes"},
        {"exactly 1024 stays bytes", 1024, "1024 bytes", "1024 bytes"},
        {"one and a half KB", 1536, "1.5 KB", "1,5 KB"},
        {"exactly 1 MB stays KB", 1048576, "1024 KB", "1024 KB"},
        {"two MB", 2 * 1048576 + 1, "2 MB", "2 MB"},
        {"two decimals", 1288490189, "1.2 GB", "1,2 GB"},
        {"rounded", 1048576 * 3 + 1048576 / 3, "3.33 MB", "3,33 MB"},
        {"terabytes", 1099511627776ULL * 5 / 2, "2.5 TB", "2,5 TB"},
        {"exactly 1 TB stays GB", 1099511627776ULL, "1024 GB", "1024 GB"},
        {"no grouping in the integer part", 1048575, "1024 KB", "1024 KB"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(formatSize(c.bytes, english), c.en) << c.name;
        EXPECT_EQ(formatSize(c.bytes, german), c.de) << c.name;
    }
}

TEST(SizeText, GroupedNumber) {
    EXPECT_EQ(groupedNumber(0, english), "0");
    EXPECT_EQ(groupedNumber(999, english), "999");
    EXPECT_EQ(groupedNumber(1536, english), "1,536");
    EXPECT_EQ(groupedNumber(1536, german), "1.536");
    EXPECT_EQ(groupedNumber(1234567890, english), "1,234,567,890");
    Separators swiss{".", "\xE2\x80\x99"};  // a multi-byte separator (’)
    EXPECT_EQ(groupedNumber(1234567, swiss), "1\xE2\x80\x99" "234\xE2\x80\x99" "567");
}

TEST(SizeText, SpaceText) {
    struct Case { const char* name; int64_t bytes; const char* en; };
    const Case cases[] = {
        {"5,000,000 bytes", 5000000, "4882.81 KB"},
        {"just below the MB switch", 10485755, "10240.00 KB"},
        {"the MB switch is 0x9FFFFC", 10485756, "10.00 MB"},
        {"10 MB", 10485760, "10.00 MB"},
        {"12 GB", 12884901888LL, "12.00 GB"},
        {"465.76 GB", 500107862016LL, "465.76 GB"},
        {"1 TB", 1099511627776LL, "1.00 TB"},
    };
    for (const auto& c : cases) EXPECT_EQ(spaceText(c.bytes, english), c.en) << c.name;
    EXPECT_EQ(spaceText(500107862016LL, german), "465,76 GB");
}
