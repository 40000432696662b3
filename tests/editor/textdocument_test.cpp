// The editor's text: edits across lines, undo and redo, the modified flag
// and the change reports the view relies on.
#include "editor/core/textdocument.h"

#include <gtest/gtest.h>
#include <random>

using editor::TextDocument;
using editor::TextPos;
using editor::TextRange;

namespace {

// Clears the undo history and the modified flag after loading the text, so each test starts with
// nothing to undo and no pending change. Without this, the first undo would remove the whole
// starting text, and canUndo would still be true after the last expected step.
TextDocument documentWith(const std::string& text) {
    TextDocument doc;
    doc.insert({0, 0}, text);
    doc.clearUndo();
    doc.setModified(false);
    return doc;
}

}  // namespace

TEST(TextDocumentTest, ReplaceAcrossLinesReportsWhatChanged) {
    struct Case {
        const char* name;
        TextPos from, to;
        std::string text;
        std::string expected;
        TextPos end;
        TextDocument::Change change;
    };
    const Case cases[] = {
        {"type into a line", {1, 1}, {1, 1}, "X", "one\ntXwo\nthree", {1, 2}, {1, 1, 1}},
        {"split a line", {1, 1}, {1, 1}, "\n", "one\nt\nwo\nthree", {2, 0}, {1, 1, 2}},
        {"join two lines", {0, 3}, {1, 0}, "", "onetwo\nthree", {0, 3}, {0, 2, 1}},
        {"many lines over two", {0, 1}, {1, 2}, "A\nB\nC\nD", "oA\nB\nC\nDo\nthree", {3, 1}, {0, 2, 4}},
        {"whole text", {0, 0}, {2, 5}, "", "", {0, 0}, {0, 3, 1}},
        {"reversed range", {2, 2}, {0, 1}, "-", "o-ree", {0, 2}, {0, 3, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TextDocument doc = documentWith("one\ntwo\nthree");
        std::vector<TextDocument::Change> changes;
        // onChange is a list of callbacks. Every report is collected so the check below can insist
        // that one replace sends exactly one change, however many lines it spans.
        doc.onChange.push_back([&](const TextDocument::Change& ch) { changes.push_back(ch); });
        EXPECT_EQ(doc.replace(c.from, c.to, c.text), c.end);
        EXPECT_EQ(doc.allText(), c.expected);
        ASSERT_EQ(changes.size(), 1u);
        EXPECT_EQ(changes[0].firstLine, c.change.firstLine);
        EXPECT_EQ(changes[0].removedLines, c.change.removedLines);
        EXPECT_EQ(changes[0].insertedLines, c.change.insertedLines);
        EXPECT_TRUE(doc.modified());
    }
}

TEST(TextDocumentTest, UndoAndRedoRestoreTheTextStepByStep) {
    TextDocument doc = documentWith("alpha\nbeta");
    doc.insert({0, 5}, "!");
    doc.replace({0, 0}, {1, 2}, "X\nY\n");
    doc.remove({0, 0}, {0, 1});
    const std::string after = doc.allText();

    // undo returns the range the restored text now covers. Undoing the removal gives back "X" at
    // (0,0)–(0,1), and undoing the replace restores "alpha!\nbe" over (0,0)–(1,2).
    EXPECT_EQ(doc.undo(), (TextRange{{0, 0}, {0, 1}}));
    EXPECT_EQ(doc.allText(), "X\nY\nta");
    EXPECT_EQ(doc.undo(), (TextRange{{0, 0}, {1, 2}}));
    EXPECT_EQ(doc.allText(), "alpha!\nbeta");
    doc.undo();
    EXPECT_EQ(doc.allText(), "alpha\nbeta");
    EXPECT_FALSE(doc.canUndo());

    doc.redo();
    doc.redo();
    doc.redo();
    EXPECT_EQ(doc.allText(), after);
    EXPECT_FALSE(doc.canRedo());

    // One undo first, so that there is a step to redo when the new edit arrives.
    doc.undo();
    doc.insert({0, 0}, "new");  // a new edit drops what could be redone
    EXPECT_FALSE(doc.canRedo());
}

TEST(TextDocumentTest, TypedCharactersUndoAsOneStepUntilTheStepCloses) {
    TextDocument doc = documentWith("ab");
    TextPos p{0, 1};
    // Each typed insert returns the position after its text, which becomes the next insert point.
    // With the typing flag set, "x", "y" and "z" join one undo step.
    for (char c : std::string("xyz")) p = doc.insert(p, std::string(1, c), true);
    // Overwrite typing continues the same step.
    doc.replace(p, {0, p.col + 1}, "Q", true);
    // The overwrite replaced the "b" at column 4 while the typing step was still open.
    EXPECT_EQ(doc.allText(), "axyzQ");
    // Closing the step makes the next "!" start a new undo step. Three undos are then needed
    // below: the line break, the "!", and "xyzQ" together.
    doc.closeTypingStep();
    doc.insert({0, 5}, "!", true);
    doc.insert({0, 6}, "\n", true);  // a line break is a step of its own

    doc.undo();
    EXPECT_EQ(doc.allText(), "axyzQ!");
    doc.undo();
    EXPECT_EQ(doc.allText(), "axyzQ");
    doc.undo();
    EXPECT_EQ(doc.allText(), "ab");
}

TEST(TextDocumentTest, GroupedEditsUndoTogether) {
    TextDocument doc = documentWith("one\ntwo\nthree");
    // Between beginUndoGroup and endUndoGroup, the three removals on separate lines become one
    // undo step, and redo replays all three at once.
    doc.beginUndoGroup();
    doc.remove({0, 0}, {0, 1});
    doc.remove({1, 0}, {1, 1});
    doc.remove({2, 0}, {2, 1});
    doc.endUndoGroup();
    EXPECT_EQ(doc.allText(), "ne\nwo\nhree");
    doc.undo();
    EXPECT_EQ(doc.allText(), "one\ntwo\nthree");
    doc.redo();
    EXPECT_EQ(doc.allText(), "ne\nwo\nhree");
}

TEST(TextDocumentTest, ModifiedFlagFollowsEveryChangeUntilClearedAgain) {
    TextDocument doc;
    int signals = 0;
    // Counts four flips: the insert sets the flag, setModified(false) clears it, the undo sets it
    // again and clear() resets it.
    doc.onModifiedChanged.push_back([&] { ++signals; });
    EXPECT_FALSE(doc.modified());
    doc.insert({0, 0}, "x");
    EXPECT_TRUE(doc.modified());
    doc.setModified(false);
    doc.undo();  // undoing is a change too
    EXPECT_TRUE(doc.modified());
    doc.clear();
    EXPECT_FALSE(doc.modified());
    EXPECT_FALSE(doc.canUndo());
    EXPECT_EQ(signals, 4);
}

TEST(TextDocumentTest, EditingALoadedLineLeavesTheOthersInPlace) {
    auto storage = std::make_shared<const std::string>("first\nsecond\nthird");
    // Each LineRef points into the shared storage with the line's byte length: "first" at offset 0
    // with length 5, "second" at 6 with length 6, "third" at 13 with length 5. The offsets skip
    // the one-byte breaks.
    std::vector<editor::LineRef> lines = {{storage->data(), 5, 0}, {storage->data() + 6, 6, 0},
                                          {storage->data() + 13, 5, 0}};
    TextDocument doc;
    doc.reset(storage, lines);
    doc.insert({1, 6}, " line");
    EXPECT_EQ(doc.line(0).data(), storage->data());
    EXPECT_EQ(doc.line(1), "second line");
    EXPECT_EQ(doc.line(2).data(), storage->data() + 13);
    EXPECT_EQ(doc.text({0, 2}, {2, 2}), "rst\nsecond line\nth");
}

// Random edits against a plain string: the lines always hold the same text,
// and undoing everything, then redoing it, retraces every step.
TEST(TextDocumentModelTest, RandomEditsMatchAPlainStringAndUndoBackToTheStart) {
    // A fixed seed makes every run draw the same 3000 edits, so a failing step number can be
    // replayed.
    std::mt19937 rng(12345);
    // The last two bytes form one two-byte UTF-8 character. randomText appends them together (k ==
    // 4), so generated text never holds half of it.
    const std::string alphabet = "ab \n\xC3\xA4";
    auto randomText = [&](int maxLen) {
        std::string s;
        for (int n = int(rng() % unsigned(maxLen + 1)); n > 0; --n) {
            const std::size_t k = rng() % 5;
            s += k == 4 ? alphabet.substr(4, 2) : alphabet.substr(k, 1);
        }
        return s;
    };
    // Byte offset in the model of a position, and a random position on a character boundary.
    auto offsetOf = [](const std::string& m, TextPos p) {
        // Skips p.line breaks in the model and then adds the column. In "ab\ncd", position (1,1)
        // gives 3 + 1 = 4.
        std::size_t off = 0;
        for (std::size_t line = 0; line < p.line; ++line) off = m.find('\n', off) + 1;
        return off + p.col;
    };
    auto randomPos = [&](const TextDocument& d) {
        const std::size_t line = rng() % d.lineCount();
        std::size_t col = rng() % (d.line(line).size() + 1);
        // Steps back over UTF-8 continuation bytes (10xxxxxx) so a position never falls inside a
        // character. A column equal to the line length is the line end and is kept.
        while (col > 0 && col < d.line(line).size() && (static_cast<unsigned char>(d.line(line)[col]) & 0xC0) == 0x80)
            --col;
        return TextPos{line, col};
    };

    TextDocument doc = documentWith("start\nof the\ntext");
    std::string model = doc.allText();
    std::vector<std::string> history{model};
    for (int step = 0; step < 3000; ++step) {
        TextPos a = randomPos(doc), b = randomPos(doc);
        if (b < a) std::swap(a, b);
        const std::string text = randomText(step % 7 == 0 ? 40 : 4);
        const std::size_t from = offsetOf(model, a), to = offsetOf(model, b);
        doc.replace(a, b, text);
        // A replace that removes nothing and inserts nothing is left out of history. The undo loop
        // below therefore expects it to leave no undo step, and history holds one entry per
        // undoable edit.
        if (from != to || !text.empty()) {
            model.replace(from, to - from, text);
            history.push_back(model);
        }
        ASSERT_EQ(doc.allText(), model) << "step " << step;
    }
    // Undo walks history backwards one state at a time; the redo loop then has to reproduce each
    // state in order.
    for (std::size_t i = history.size() - 1; i > 0; --i) {
        doc.undo();
        ASSERT_EQ(doc.allText(), history[i - 1]) << "undo to " << i - 1;
    }
    EXPECT_FALSE(doc.canUndo());
    for (std::size_t i = 1; i < history.size(); ++i) {
        doc.redo();
        ASSERT_EQ(doc.allText(), history[i]) << "redo to " << i;
    }
}
