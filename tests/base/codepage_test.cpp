/*
 * Tests the byte-to-Unicode tables for code pages 1252 and 437: whole-string decode and encode,
 * single-character toUnicode and fromUnicode, the lossless flag and representable for characters a
 * table lacks, and decodeTextFile, which keeps valid UTF-8 and otherwise reads the bytes as
 * Windows-1252.
 */
#include "base/codepage.h"
#include "base/utf8.h"

#include <gtest/gtest.h>

using namespace base::codepage;

TEST(CodePage, EveryByteRoundTripsThroughBothTables) {
    for (CodePage cp : {CodePage::Cp1252, CodePage::Cp437}) {
        std::string all;
        // Every byte value from 0 to 255 once, in order.
        for (int b = 0; b < 256; ++b) all.push_back(char(b));
        const std::string text = decode(cp, all);
        EXPECT_TRUE(base::utf8::isValid(text));
        // lossless starts false, so the check below sees encode set it to true.
        bool lossless = false;
        EXPECT_EQ(encode(cp, text, &lossless), all);
        EXPECT_TRUE(lossless);
    }
}

TEST(CodePage, KnownCharacters) {
    struct Case { CodePage cp; unsigned char byte; char32_t ch; };
    const Case cases[] = {
        {CodePage::Cp437, 0x84, U'ä'},   {CodePage::Cp437, 0x81, U'ü'},
        {CodePage::Cp437, 0xE1, U'ß'},   {CodePage::Cp1252, 0xE4, U'ä'},
        {CodePage::Cp1252, 0x80, U'€'},  {CodePage::Cp1252, 0x81, 0x81},  // undefined byte keeps its C1 code
        {CodePage::Cp1252, 0x9D, 0x9D},  {CodePage::Cp1252, 0x41, U'A'},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(toUnicode(c.cp, c.byte), c.ch) << int(c.byte);
        EXPECT_EQ(fromUnicode(c.cp, c.ch), int(c.byte)) << int(c.byte);
    }
}

TEST(CodePage, UnmappableCharactersBecomeQuestionMarks) {
    bool lossless = true;
    // The two-byte sequence is one character with no Windows-1252 byte; it becomes a single "?"
    // and lossless turns false.
    EXPECT_EQ(encode(CodePage::Cp1252, "a\xD0\x96z", &lossless), "a?z");  // Cyrillic Zhe
    EXPECT_FALSE(lossless);
    EXPECT_FALSE(representable(CodePage::Cp1252, "\xD0\x96"));
    EXPECT_TRUE(representable(CodePage::Cp1252, "caf\xC3\xA9"));
}

TEST(CodePage, AuthoredFilesAreUtf8WhenValidElseWindows1252) {
    EXPECT_EQ(decodeTextFile("caf\xC3\xA9"), "caf\xC3\xA9");
    // The lone byte 0xE9 is not valid UTF-8, so the text is read as Windows-1252 and comes back as
    // the two-byte UTF-8 form above.
    EXPECT_EQ(decodeTextFile("caf\xE9"), "caf\xC3\xA9");
}
