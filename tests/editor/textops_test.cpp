// Case conversion, words and the search of the editor's Find.
#include "editor/core/textops.h"

#include <gtest/gtest.h>

using namespace editor;

namespace {
// Unlike the document tests, the undo history and modified flag are left as they are, since these
// functions only read the text.
TextDocument documentWith(const std::string& text) {
    TextDocument doc;
    doc.insert({0, 0}, text);
    return doc;
}
}  // namespace

TEST(TextOpsTest, CaseConversionTouchesOnlyAsciiLetters) {
    // Bytes of multi-byte UTF-8 characters pass through unchanged in both directions; only a–z and
    // A–Z are mapped.
    EXPECT_EQ(asciiUpper("stra\xC3\x9F" "e \xC3\x84\xC3\x96\xC3\xBC"), "STRA\xC3\x9F" "E \xC3\x84\xC3\x96\xC3\xBC");
    EXPECT_EQ(asciiLower("ABCDEFGHIJKLMNOPQRSTUVWXYZ"), "abcdefghijklmnopqrstuvwxyz");
    // '@', '[', '`' and '{' sit right next to the letter ranges in ASCII, so an off-by-one in the
    // range check would change them.
    EXPECT_EQ(asciiLower("Mixed 123 [@`{]"), "mixed 123 [@`{]");
    EXPECT_EQ(asciiUpper("Mixed 123 [@`{]"), "MIXED 123 [@`{]");
}

TEST(TextOpsTest, WordAtTheCaretStopsAtTheBoundaryCharacters) {
    const TextDocument doc = documentWith("a$b%c&d,e.f/g:h;i<j=k>l m\tn-o_p\xC3\xA4q");
    struct Case {
        size_t col;
        std::string word;
    };
    // Columns are byte offsets. At column 1, on the '$' right after "a", the word before the caret
    // is taken. Column 27 is the '-' and column 31 is the first byte of the two-byte character,
    // and both give the whole "n-o_p…q". So '-', '_' and non-ASCII bytes count as word characters,
    // while '$', '%', spaces, tabs and the other punctuation end a word.
    const Case cases[] = {{0, "a"}, {1, "a"}, {2, "b"}, {24, "m"}, {27, "n-o_p\xC3\xA4q"}, {31, "n-o_p\xC3\xA4q"}};
    for (const Case& c : cases) {
        const TextRange w = wordAt(doc, {0, c.col});
        EXPECT_EQ(doc.text(w.from, w.to), c.word) << "col " << c.col;
    }
    // A caret between two spaces touches no word, so the range is empty.
    EXPECT_TRUE(wordAt(documentWith("a  b"), {0, 2}).empty());
}

TEST(TextOpsTest, FindProposesTheWordOrAShortSelection) {
    const std::string s63(63, 'x'), s64(64, 'y');
    const TextDocument doc = documentWith(s63 + " " + s64 + " word");
    // A selection shorter than 64 characters is proposed as it is; a 64-character one falls back
    // to the previous find text. With no selection, the word at the caret is proposed: column 131
    // lies inside "word", which starts at 63 + 1 + 64 + 1 = 129.
    EXPECT_EQ(proposedFindText(doc, {{0, 0}, {0, 63}}, {0, 63}, "prev"), s63);
    EXPECT_EQ(proposedFindText(doc, {{0, 64}, {0, 128}}, {0, 128}, "prev"), "prev");
    EXPECT_EQ(proposedFindText(doc, {}, {0, 131}, "prev"), "word");
    // 63 characters of two bytes each still count as 63.
    const std::string umlauts = [] { std::string s; for (int i = 0; i < 63; ++i) s += "\xC3\xA4"; return s; }();
    const TextDocument wide = documentWith(umlauts);
    EXPECT_EQ(proposedFindText(wide, {{0, 0}, {0, umlauts.size()}}, {}, "prev"), umlauts);
}

TEST(TextOpsTest, FindHonoursCaseWholeWordAndDirectionWithoutWrapping) {
    const TextDocument doc = documentWith("Cat catalog cat\nconcat CAT\n\xC3\x84pfel \xC3\xA4pfel");
    struct Case {
        const char* name;
        std::string needle;
        TextPos from;
        FindOptions options;
        std::optional<TextRange> found;
    };
    // Judging by the case names, the flags are in the order match case, whole word, downward. A
    // default FindOptions searches downward and ignores case.
    const FindOptions down{}, downCase{true, false, true}, downWord{false, true, true};
    const FindOptions up{false, false, false}, upWord{false, true, false};
    // An upward search finds the last match ending before the start position: from (1,7), the
    // "cat" of "concat" ending at (1,6). Positions count bytes, so "Äpfel" spans columns 0–6
    // because its first letter takes two bytes.
    const Case cases[] = {
        {"any case from the start", "cat", {0, 0}, down, TextRange{{0, 0}, {0, 3}}},
        {"match case skips Cat", "cat", {0, 0}, downCase, TextRange{{0, 4}, {0, 7}}},
        {"whole word skips catalog", "cat", {0, 1}, downWord, TextRange{{0, 12}, {0, 15}}},
        {"next line", "cat", {0, 15}, down, TextRange{{1, 3}, {1, 6}}},
        {"whole word skips concat", "cat", {0, 15}, downWord, TextRange{{1, 7}, {1, 10}}},
        {"no wrap past the end", "cat", {1, 10}, down, std::nullopt},
        {"upwards: the last match ending before", "cat", {1, 7}, up, TextRange{{1, 3}, {1, 6}}},
        {"upwards whole word", "cat", {1, 7}, upWord, TextRange{{0, 12}, {0, 15}}},
        {"no wrap past the start", "cat", {0, 2}, up, std::nullopt},
        {"case folding beyond ASCII", "\xC3\xA4PFEL", {0, 0}, down, TextRange{{2, 0}, {2, 6}}},
        {"match case beyond ASCII", "\xC3\xA4pfel", {0, 0}, downCase, TextRange{{2, 7}, {2, 13}}},
        {"over a line break", "cat\ncon", {0, 0}, down, TextRange{{0, 12}, {1, 3}}},
        {"over a line break upwards", "CAT\n\xC3\x84p", {2, 13}, up, TextRange{{1, 7}, {2, 3}}},
        {"empty find text finds nothing", "", {0, 0}, down, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(findText(doc, c.needle, c.from, c.options), c.found);
    }
}

TEST(TextOpsTest, FindNextFromTheEndOfAMatchFindsTheFollowingOne) {
    const TextDocument doc = documentWith("ab ab ab");
    TextPos caret{0, 0};
    std::vector<size_t> starts;
    // Restarting each search at the end of the previous match finds 0, 3 and 6. The loop stops
    // because the search does not wrap back to the start.
    while (auto r = findText(doc, "ab", caret, {})) {
        starts.push_back(r->from.col);
        caret = r->to;
    }
    EXPECT_EQ(starts, (std::vector<size_t>{0, 3, 6}));
}

TEST(TextOpsTest, DateTimeTexts) {
    EXPECT_EQ(dateTimeText(DateTimeKind::Date, "1/2/25", "3:04:05 PM"), "1/2/25");
    EXPECT_EQ(dateTimeText(DateTimeKind::Time, "1/2/25", "3:04:05 PM"), "3:04:05 PM");
    // Date and time arrive already formatted, and the combined form joins them with two spaces.
    EXPECT_EQ(dateTimeText(DateTimeKind::DateTime, "1/2/25", "3:04:05 PM"), "1/2/25  3:04:05 PM");
}
