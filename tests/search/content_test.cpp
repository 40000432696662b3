/*
 * Checks the content scanner against files written to a temporary folder: each row of a table
 * pairs file bytes with a phrase and option bits, turns the phrase into search variants through
 * TContentCriteria, and expects scanFileForPhrase to report Found or NotFound. The rows cover case
 * folding, whole words, overlapping candidates, byte order marks, reading unmarked text as UTF-8
 * or Windows-1252, and matches that straddle the scan block boundary. A second test drives
 * TContentCriteria::Matches with negation and with entries that cannot be read as files.
 */
#include "search/contentcriteria.h"
#include "search/contentscan.h"
#include "tests/support/tempdir.h"

#include <chrono>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace search;

namespace {

// Builds the raw bytes of UTF-16 text: each code unit is split into its high and low byte and
// written in the chosen order, after that order's mark when mark is true; u'c' little-endian, for
// example, gives 0x63 then 0x00, so an unmarked file holds a zero byte after every ASCII letter.
std::string utf16(std::u16string_view s, bool bigEndian, bool mark) {
    std::string out;
    if (mark) out += bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (char16_t u : s) {
        const char hi = char(u >> 8), lo = char(u & 0xFF);
        out += bigEndian ? std::string{hi, lo} : std::string{lo, hi};
    }
    return out;
}

const std::string kBom = "\xEF\xBB\xBF";

// Goes through setPhrase so the scan receives the same variants a configured criteria object would
// pass on, not forms built by hand here.
TStringVariants phrase(const std::string& text) {
    TContentCriteria c;
    c.setPhrase(text);
    return c.Variants();
}

}  // namespace

TEST(ContentScan, Table) {
    testsupport::TempDir dir;
    // Boundary rows place text relative to this size; with block - 3 'x' before "needle", the
    // letters "nee" end the first block and "dle" start the second.
    const size_t block = kContentBlockSize;
    struct Case {
        const char* name;
        std::string content;
        std::string phrase;
        TContentSearchOptions options;
        bool found;
    };
    const Case cases[] = {
        {"plain text", "the cat sat", "cat", 0, true},
        {"case-insensitive by default", "THE CAT", "cat", 0, true},
        {"case-sensitive", "THE CAT", "cat", csoCaseSensitive, false},
        {"whole word inside a word", "concatenate", "cat", csoWholeWord, false},
        {"whole word before a full stop", "a cat.", "cat", csoWholeWord, true},
        {"whole word at the start of the file", "cat is first", "cat", csoWholeWord, true},
        {"whole word at the end of the file", "a cat", "cat", csoWholeWord, true},
        {"whole word: a later occurrence counts", "cats and a cat!", "cat", csoWholeWord, true},
        {"overlapping occurrence", "aaab", "aab", 0, true},
        {"overlap after a rejected whole-word candidate", "xaab aab", "aab", csoWholeWord, true},
        {"UTF-8 with mark: right after an accented letter", kBom + "écat", "cat", 0, true},
        {"UTF-8 with mark: accented letter is part of the word", kBom + "écat", "cat", csoWholeWord, false},
        {"UTF-8 with mark: non-ASCII phrase", kBom + "eine Straße.", "straße", csoWholeWord, true},
        {"UTF-8 without mark: non-ASCII phrase", "eine Straße", "Straße", csoCaseSensitive, true},
        {"UTF-8 case folding is ASCII only", kBom + "STRAßE", "straße", 0, true},
        {"Windows-1252 text: phrase in its ANSI form", "eine Stra\xDF" "e", "Straße", csoCaseSensitive, true},
        {"UTF-8: non-ASCII letters keep their case", kBom + "ÉTÉ", "été", 0, false},
        {"Windows-1252 text: folded as Windows-1252", "eine STRA\xDF" "E!", "straße", csoWholeWord, true},
        {"Windows-1252 text: accented capital folds", "\xC9t\xE9", "été", 0, true},
        {"UTF-16 LE with mark, case-sensitive", utf16(u"Größe cat", false, true), "GRÖßE", csoCaseSensitive, false},
        {"UTF-16 LE with mark, folded", utf16(u"Größe cat", false, true), "GRÖßE", csoWholeWord, true},
        {"UTF-16 BE with mark", utf16(u"x cat y", true, true), "cat", csoWholeWord, true},
        {"UTF-16 without mark is read as bytes", utf16(u"cat", false, false), "cat", 0, false},
        {"match across the block boundary", std::string(block - 3, 'x') + "needle" + std::string(10, 'x'), "needle", 0, true},
        {"whole word decided across the boundary", std::string(block - 3, 'x') + " cat" + std::string(10, 'x'), "cat",
         csoWholeWord, false},
        {"whole word ending exactly at the boundary", std::string(block - 4, '.') + " cat" + " rest", "cat",
         csoWholeWord, true},
        {"UTF-16 match across the block boundary",
         utf16(std::u16string(block / 2 - 3, u'x') + u"needle" + u"xx", false, true), "NEEDLE", 0, true},
        {"overlap across the block boundary", std::string(block - 2, 'x') + "aaab", "aab", 0, true},
        {"absent", std::string(3 * block, 'x'), "needle", 0, false},
        // Without a mark each block reads as UTF-8 or Windows-1252 on its own.
        {"late Windows-1252 phrase after an ASCII first block", std::string(block + 100, 'a') + " un caf\xE9 noir",
         "café", 0, true},
        {"late Windows-1252 phrase, case-sensitive whole word", std::string(2 * block, ' ') + "caf\xE9.", "café",
         csoCaseSensitive | csoWholeWord, true},
        {"late Windows-1252 capitals fold", std::string(block, 'a') + "CAF\xC9", "café", 0, true},
        {"late Windows-1252 phrase straddling the boundary", std::string(block - 2, 'a') + " caf\xE9", "café", 0, true},
        {"late UTF-8 phrase after a Windows-1252 first block", "\xE9t\xE9 " + std::string(block, 'x') + " un café",
         "café", 0, true},
        {"UTF-8 text: a lead byte is no Windows-1252 letter", "\xE9\x80\x80", "é", 0, false},
        {"whole word: a UTF-8 letter just before the boundary", std::string(block - 2, 'x') + "écat rest", "cat",
         csoWholeWord, false},
        {"UTF-8 text without mark: accented letter is part of the word", "écat", "cat", csoWholeWord, false},
        {"Windows-1252 text: the sign before the word is a delimiter", "\xA9" "cat", "cat", csoWholeWord, true},
        {"empty file", "", "x", 0, false},
    };
    int i = 0;
    for (const auto& c : cases) {
        // Each row gets its own file name, so no row reads the bytes written for an earlier one.
        const std::string path = dir.write("f" + std::to_string(i++), c.content);
        const ScanResult r = scanFileForPhrase(path, phrase(c.phrase), c.options);
        EXPECT_EQ(r, c.found ? ScanResult::Found : ScanResult::NotFound) << c.name;
    }
}

TEST(ContentCriteria, NegationAndFilesThatCannotBeRead) {
    testsupport::TempDir dir;
    dir.write("has.txt", "a cat");
    dir.write("hasnot.txt", "a dog");
    const std::string fifo = dir.file("fifo");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    dir.mkdir("folder");

    TContentCriteria c;
    TDirEntry e;
    e.Attributes = 0x20;
    // The folder is passed with its trailing separator, the same form the engine reports in
    // TFileDetails::Folder.
    const std::string folder = dir.path() + "/";
    e.Name = "has.txt";
    EXPECT_TRUE(c.Matches(folder, e)) << "an empty phrase passes";
    c.setPhrase("cat");
    EXPECT_TRUE(c.Matches(folder, e));
    // With csoNegate the result flips: the file holding the phrase now fails and the one without
    // it passes.
    c.setOptions(csoNegate);
    EXPECT_FALSE(c.Matches(folder, e));
    e.Name = "hasnot.txt";
    EXPECT_TRUE(c.Matches(folder, e));
    e.Name = "missing.txt";
    EXPECT_FALSE(c.Matches(folder, e)) << "a file that cannot be opened fails even when negated";

    // A FIFO must fail at once, without blocking, even when its attribute
    // word does not say System (a link to it, for instance).
    const auto start = std::chrono::steady_clock::now();
    // Scanning the FIFO by its path must report Failed; the clock check below would catch an open
    // that waits for a writer.
    EXPECT_EQ(scanFileForPhrase(fifo, c.Variants(), 0), ScanResult::Failed);
    e.Name = "fifo";
    e.Attributes = 0x04;
    // Through Matches the entry fails as well, so negation does not turn the failed scan into a
    // pass.
    EXPECT_FALSE(c.Matches(folder, e));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    e.Name = "folder";
    // 0x10 marks a folder; both Matches and a direct scan of the folder path fail, even with
    // csoNegate still set.
    e.Attributes = 0x10;
    EXPECT_FALSE(c.Matches(folder, e));
    EXPECT_EQ(scanFileForPhrase(dir.file("folder"), c.Variants(), 0), ScanResult::Failed);
}
