/*
 * Tests the entry-name and DOS-time helpers. Stored name bytes are decoded using the
 * general-purpose flags, the version-made-by value and a TOEMConvert mode. Encoding picks OEM
 * bytes or UTF-8, and versionMadeByForName and flagsForName derive the header values from that
 * choice; one test feeds these back into decodeName for a round trip. Further tests cover
 * replacing control characters, splitting entry names into folder and file, and clamping,
 * formatting and converting DOS date-time values.
 */
#include "zip/zipnames.h"
#include "zip/ziptime.h"

#include <gtest/gtest.h>

using namespace orvo::zip;

// One decoding case; flags bit 0x0800 is the zip UTF-8 flag, and versionMadeBy is passed whole, so
// 0x0B2D carries 11 in its high byte and 45 in its low byte.
struct DecodeCase {
    const char* label;
    std::string bytes;
    uint16_t flags;
    uint16_t versionMadeBy;
    TOEMConvert mode;
    std::string expected;
};

class NameDecoding : public testing::TestWithParam<DecodeCase> {};

TEST_P(NameDecoding, Decodes) {
    const auto& c = GetParam();
    EXPECT_EQ(decodeName(c.bytes, c.flags, c.versionMadeBy, c.mode), c.expected);
}

// The lambda names each instance after its label, so labels must be unique and made only of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Names, NameDecoding,
    testing::Values(
        DecodeCase{"Cp437Umlaut", "\x84", 0, 20, TOEMConvert::oemFlexible, "\xC3\xA4"},
        DecodeCase{"Utf8BytesWithoutFlag", "\xC3\xA4", 0, 20, TOEMConvert::oemFlexible, "\xC3\xA4"},
        DecodeCase{"Utf8Flag", "\xC3\xA4", 0x0800, 20, TOEMConvert::oemFlexible, "\xC3\xA4"},
        DecodeCase{"VersionMadeByHighByte11", "\xC3\xA4", 0, 0x0B2D, TOEMConvert::oemFlexible, "\xC3\xA4"},
        DecodeCase{"OemNeverReadsUtf8", "\xC3\xA4", 0, 20, TOEMConvert::oemNever, "\xC3\xA4"},
        DecodeCase{"PlainAscii", "dir/a.txt", 0, 20, TOEMConvert::oemFlexible, "dir/a.txt"},
        // Bytes that are neither a Windows-1252 round trip nor UTF-8 read as
        // CP437 (whatever the flag says), never as U+FFFD.
        DecodeCase{"InvalidUtf8WithFlagReadsAsCp437", "\xFF", 0x0800, 20, TOEMConvert::oemFlexible, "\xC2\xA0"},
        DecodeCase{"Cp437BoxDrawing", "\xC9\xCD\xBB.txt", 0, 20, TOEMConvert::oemFlexible,
                   "\xE2\x95\x94\xE2\x95\x90\xE2\x95\x97.txt"},
        DecodeCase{"Cp437Greek", "\xE0\xE1\xE3", 0, 20, TOEMConvert::oemFlexible, "\xCE\xB1\xC3\x9F\xCF\x80"},
        // "Привет" in CP866 is no CP437 round trip and no UTF-8: CP437 letters.
        DecodeCase{"Cp866Cyrillic", "\x8F\xE0\xA8\xA2\xA5\xE2", 0, 20, TOEMConvert::oemFlexible,
                   "\xC3\x85\xCE\xB1\xC2\xBF\xC3\xB3\xC3\x91\xCE\x93"},
        // "日本語" in Shift-JIS.
        DecodeCase{"ShiftJis", "\x93\xFA\x96\x7B\x8C\xEA", 0, 20, TOEMConvert::oemFlexible,
                   "\xC3\xB4\xC2\xB7\xC3\xBB{\xC3\xAE\xCE\xA9"},
        DecodeCase{"ControlCharactersStayInTheName", "a\x01b", 0, 20, TOEMConvert::oemFlexible, "a\x01b"}),
    [](const auto& info) { return info.param.label; });

// From a base of 45 an OEM name keeps 0x002D, a zero high byte, and flagsForName clears a 0x0800
// bit that was passed in rather than only setting it.
TEST(NameEncoding, AsciiIsStoredAsOem) {
    EncodedName n = encodeName("dir/a.txt", TOEMConvert::oemFlexible);
    EXPECT_FALSE(n.utf8);
    EXPECT_EQ(n.bytes, "dir/a.txt");
    EXPECT_EQ(versionMadeByForName(45, n), 0x002D);
    EXPECT_EQ(flagsForName(0x0800, n), 0);
}

TEST(NameEncoding, UmlautIsStoredAsCp437) {
    EncodedName n = encodeName("\xC3\xA4.txt", TOEMConvert::oemFlexible);
    EXPECT_FALSE(n.utf8);
    EXPECT_EQ(n.bytes, "\x84.txt");
}

// A UTF-8 name raises the high byte to 11, so 45 becomes 0x0B2D, and sets 0x0800 from a zero
// input.
TEST(NameEncoding, NonAnsiNameIsStoredAsUtf8) {
    EncodedName n = encodeName("\xD0\x96.txt", TOEMConvert::oemFlexible);  // Cyrillic Zhe
    EXPECT_TRUE(n.utf8);
    EXPECT_EQ(n.bytes, "\xD0\x96.txt");
    EXPECT_EQ(versionMadeByForName(45, n), 0x0B2D);
    EXPECT_EQ(flagsForName(0, n), 0x0800);
}

TEST(NameEncoding, AnsiOnlyCharacterIsStoredAsUtf8) {
    // The euro sign is in Windows-1252 but not in CP437.
    EXPECT_TRUE(encodeName("\xE2\x82\xAC", TOEMConvert::oemFlexible).utf8);
    // With oemNever even plain ASCII is stored as UTF-8.
    EXPECT_TRUE(encodeName("a.txt", TOEMConvert::oemNever).utf8);
}

// The header values fed to decodeName come from the encoding itself, as they would in a written
// archive.
TEST(NameEncoding, RoundTripsThroughDecoding) {
    for (std::string name : {"a/b.txt", "\xC3\xA4\xC3\xB6\xC3\xBC/x", "\xD0\x96", "\xE2\x82\xAC"}) {
        EncodedName n = encodeName(name, TOEMConvert::oemFlexible);
        EXPECT_EQ(decodeName(n.bytes, flagsForName(0, n), versionMadeByForName(45, n), TOEMConvert::oemFlexible), name);
    }
}

TEST(NameForFiles, ControlCharactersBecomeUnderscores) {
    // The literal is split after \x7F and \x85 because a hex escape would otherwise absorb the
    // following letter; each single control byte and the two-byte sequence after the slash each
    // become one underscore, while the letter before ".txt" is kept.
    EXPECT_EQ(withControlsReplaced("a\x01\x1F\x7F" "b/\xC2\x85" "c\xC3\xA4.txt"), "a___b/_c\xC3\xA4.txt");
    EXPECT_EQ(withControlsReplaced("plain/name.txt"), "plain/name.txt");
}

// Backslash counts as a folder separator and comes out as a slash; the directory part keeps its
// trailing slash, and a name ending in a slash has an empty file name.
TEST(NameSplit, FolderAndFileName) {
    EXPECT_EQ(splitEntryName("a/b/c.txt").directory, "a/b/");
    EXPECT_EQ(splitEntryName("a/b/c.txt").fileName, "c.txt");
    EXPECT_EQ(splitEntryName("a\\b.txt").directory, "a/");
    EXPECT_EQ(splitEntryName("folder/").fileName, "");
    EXPECT_EQ(splitEntryName("x").directory, "");
    EXPECT_EQ(storedNameOf("a\\b\\", "c"), "a/b/c");
}

TEST(ZipTime, ClampAndFormat) {
    // 2107-13-00 24:60:62 reads as 2099-12-01 23:59:58.
    uint32_t date = (127u << 9) | (13u << 5) | 0u;
    // Hour 24, minute 60 and a seconds field of 31, which is 62 seconds because DOS stores seconds
    // halved; each field is clamped to its largest valid value.
    uint32_t time = (24u << 11) | (60u << 5) | 31u;
    uint32_t v = (date << 16) | time;
    EXPECT_EQ(formatDosDateTime(v), "2099-12-01 23:59:58");
    // Year field 44 is 1980 + 44 = 2024, and seconds field 4 reads as 08; a valid value passes
    // clamping unchanged and survives the trip through Unix time.
    uint32_t good = ((44u << 9 | 5u << 5 | 17u) << 16) | (13u << 11 | 7u << 5 | 4u);
    EXPECT_EQ(clampDosDateTime(good), good);
    EXPECT_EQ(formatDosDateTime(good), "2024-05-17 13:07:08");
    EXPECT_EQ(unixToDosDateTime(dosDateTimeToUnix(good)), good);
}
