// The scratch pad: its window, text that outlives closing, drops and Find.
#include "editor/ui/finddialog.h"
#include "editor/ui/scratchpad.h"
#include "editor/ui/textview.h"
#include "tests/support/fakeprompts.h"
#include "tests/support/tempdir.h"

#include <QCloseEvent>
#include <QTest>
#include <gtest/gtest.h>

using namespace editor;
using editor::ui::TfrmScratchPad;

// The pad stays on top, opens at 560 × 224 and has no gutter. Closing only hides it, so showPad
// brings back the typed text.
TEST(ScratchPadTest, ClosingHidesTheWindowAndKeepsTheText) {
    testsupport::FakePrompts prompts;
    TfrmScratchPad pad(prompts);
    EXPECT_EQ(pad.windowTitle(), QStringLiteral("Scratch Pad"));
    EXPECT_TRUE(pad.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(pad.size(), QSize(560, 224));
    EXPECT_EQ(pad.memo()->toolTip(), QStringLiteral("Untitled"));
    EXPECT_FALSE(pad.memo()->gutterVisible());
    pad.showPad();
    pad.memo()->setFocus();
    QTest::keyClicks(pad.memo(), QStringLiteral("a note"));
    EXPECT_TRUE(pad.close() == false || !pad.isVisible());
    EXPECT_FALSE(pad.isVisible());
    pad.showPad();
    EXPECT_TRUE(pad.isVisible());
    EXPECT_EQ(pad.memo()->document().allText(), "a note");
}

TEST(ScratchPadTest, ADroppedFileIsInsertedEachTimeAtTheCaret) {
    testsupport::TempDir dir;
    testsupport::FakePrompts prompts;
    TfrmScratchPad pad(prompts);
    const std::string path = dir.write("note.txt", "line one\r\nline two");
    for (int i = 0; i < 2; ++i) {
        emit pad.memo()->filesDropped({QString::fromStdString(path), QStringLiteral("/nonexistent/second")});
        // The memo stays read-only while a file is being read. The wait makes each drop finish
        // before the next one.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !pad.memo()->isReadOnly(); }, 10000));
    }
    // Each drop inserts only the first path at the caret, with CRLF read as one break and a break
    // added after the insert. The missing second path raises no message.
    EXPECT_EQ(pad.memo()->document().allText(), "line one\nline two\nline one\nline two\n");
    EXPECT_TRUE(prompts.asked().empty());

    pad.insertFile(dir.path());  // a folder cannot be read
    ASSERT_TRUE(QTest::qWaitFor([&] { return !pad.memo()->isReadOnly(); }, 10000));
    ASSERT_EQ(prompts.asked().size(), 1u);
    // A folder is refused with a message that names the path and the reason.
    EXPECT_EQ(prompts.asked()[0].text, "Cannot open file:\r\n" + dir.path() + "\r\nnot a regular file");
}

TEST(ScratchPadTest, FindKeepsThePreviousTextForALongSelection) {
    testsupport::FakePrompts prompts;
    TfrmScratchPad pad(prompts);
    pad.showPad();
    pad.memo()->setFocus();
    pad.memo()->insertText("short " + std::string(70, 'z'));
    pad.memo()->setCaret({0, 2});
    QTest::keyClick(pad.memo(), Qt::Key_F, Qt::ControlModifier);
    // With only a caret inside "short", Find is seeded with that word.
    EXPECT_EQ(pad.finder()->dialog()->findText(), "short");
    pad.finder()->dialog()->hide();
    pad.memo()->setSelection({0, 6}, {0, 76});
    QTest::keyClick(pad.memo(), Qt::Key_F, Qt::ControlModifier);
    // The 70-character selection is not taken as search text, so the previous "short" stays.
    EXPECT_EQ(pad.finder()->dialog()->findText(), "short");
    pad.finder()->dialog()->hide();
    QTest::keyClick(pad.memo(), Qt::Key_F3);
    EXPECT_EQ(prompts.asked().size(), 1u);  // from the caret past "z...": not found
    EXPECT_EQ(prompts.asked()[0].text, "\r\nSearch string 'short' not found.");
}
