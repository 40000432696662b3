/*
 * Tests the DOS date and time fields: pack keeps only even seconds and moves dates before 1980 to
 * the first moment of 1980, unpack clamps stored fields that are out of range, clamp leaves a
 * valid value unchanged, and the Unix conversions settle to two-second precision after one round
 * trip.
 */
#include "base/dostime.h"

#include <gtest/gtest.h>

using namespace base::dostime;

TEST(DosTime, PackRoundsSecondsDownAndClampsYears) {
    struct Case { int y, mo, d, h, mi, s; int ey, emo, ed, eh, emi, es; };
    const Case cases[] = {
        {2024, 5, 17, 14, 3, 27, 2024, 5, 17, 14, 3, 26},
        {1980, 1, 1, 0, 0, 1, 1980, 1, 1, 0, 0, 0},
        {1979, 12, 31, 23, 59, 59, 1980, 1, 1, 0, 0, 0},
        {2099, 12, 31, 23, 59, 59, 2099, 12, 31, 23, 59, 58},
    };
    for (const auto& c : cases) {
        Fields f = unpack(pack(c.y, c.mo, c.d, c.h, c.mi, c.s));
        EXPECT_EQ((Fields{c.ey, c.emo, c.ed, c.eh, c.emi, c.es}).year, f.year);
        EXPECT_EQ(f.month, c.emo);
        EXPECT_EQ(f.day, c.ed);
        EXPECT_EQ(f.hour, c.eh);
        EXPECT_EQ(f.minute, c.emi);
        EXPECT_EQ(f.second, c.es) << c.y << "-" << c.mo;
    }
}

TEST(DosTime, StoredOutOfRangeFieldsAreClamped) {
    // 24:60:62 on 2107-13-00 reads as 23:59:58 on 2099-12-01.
    DosDateTime raw{uint16_t((127 << 9) | (13 << 5) | 0), uint16_t((24 << 11) | (60 << 5) | 31)};
    Fields f = unpack(raw);
    EXPECT_EQ(f.year, 2099);
    EXPECT_EQ(f.month, 12);
    EXPECT_EQ(f.day, 1);
    EXPECT_EQ(f.hour, 23);
    EXPECT_EQ(f.minute, 59);
    EXPECT_EQ(f.second, 58);

    DosDateTime valid = pack(2020, 2, 29, 12, 30, 44);
    // A valid value, here 29 February of a leap year, packs back to the same bits after clamp.
    EXPECT_EQ(clamp(valid).packed(), valid.packed());
}

TEST(DosTime, UnixRoundTripIsStableToTwoSeconds) {
    const time_t t = 1700000001;  // odd second
    const time_t back = toUnix(fromUnix(t));
    // The odd second rounds down to 1700000000; converting that again gives the same value.
    EXPECT_EQ(back, t - 1);
    EXPECT_EQ(toUnix(fromUnix(back)), back);
}
