/*
 * Exercises the hex viewer page in a shown window: drops sent as drag-enter and drop events, a
 * view that ignores edits and only moves its caret, files that shrink or span 4 GiB while shown,
 * Go To Offset and Find. HexPage records error and information boxes through FakePrompts. Its find
 * helper waits for findFinished, because a find runs as a job.
 */
#include "editor/hex/core/hexrows.h"
#include "editor/hex/ui/hexview.h"
#include "editor/hex/ui/hexviewerpage.h"
#include "tests/support/fakeprompts.h"
#include "tests/support/qtprint.h"
#include "tests/support/tempdir.h"
#include "tests/support/testdata.h"

#include <QAction>
#include <QMimeData>
#include <QProgressBar>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QUrl>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

using hex::ui::FindSpec;
using hex::ui::HexView;
using hex::ui::HexViewerPage;
using testsupport::TempDir;

namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }

// Sends a drag-enter, then a drop, carrying the paths as file URLs at the same point, in the order
// a real drag delivers them.
void drop(QWidget* target, const QStringList& paths) {
    QMimeData mime;
    QList<QUrl> urls;
    for (const QString& p : paths) urls << QUrl::fromLocalFile(p);
    mime.setUrls(urls);
    QDragEnterEvent enter({5, 5}, Qt::CopyAction, &mime, Qt::LeftButton, {});
    QCoreApplication::sendEvent(target, &enter);
    QDropEvent dropped({5, 5}, Qt::CopyAction, &mime, Qt::LeftButton, {});
    QCoreApplication::sendEvent(target, &dropped);
}

struct HexPage : ::testing::Test {
    TempDir dir;
    testsupport::FakePrompts prompts;
    HexViewerPage page{prompts};
    HexView* view = page.view();

    void SetUp() override {
        page.resize(800, 400);
        page.show();
    }
    // Runs a find to its end.
    void find(const FindSpec& spec) {
        // The spy exists before find starts, so a signal emitted during the call is counted as
        // well. Otherwise it waits up to ten seconds.
        QSignalSpy finished(&page, &HexViewerPage::findFinished);
        page.find(spec);
        ASSERT_TRUE(finished.count() > 0 || finished.wait(10000));
    }
};

}  // namespace

TEST_F(HexPage, DroppingFilesShowsTheFirstAndAnEmptyFileKeepsThePrevious) {
    EXPECT_EQ(view->objectName(), "HexEditor");
    EXPECT_EQ(view->statusTip(), "Drop a file to load and double click to clear.");
    const std::string a = dir.write("a.bin", "first"), b = dir.write("b.bin", "second"), c = dir.write("c.bin", "3");
    drop(view->viewport(), {q(a), q(b), q(c)});
    EXPECT_EQ(view->path(), q(a));
    // Only the first dropped file is shown: "first" is 5 bytes.
    EXPECT_EQ(view->fileSize(), 5u);

    drop(view->viewport(), {q(dir.write("empty.bin", ""))});
    // An empty file is passed over without a message, and the previous file stays shown.
    EXPECT_EQ(view->path(), q(a));

    drop(view->viewport(), {q(dir.path())});  // a folder: the error, and the view keeps its file
    EXPECT_EQ(view->path(), q(a));
    ASSERT_EQ(prompts.asked().size(), 1u);
    EXPECT_EQ(prompts.asked()[0].kind, "error");
    EXPECT_NE(prompts.asked()[0].text.find(dir.path()), std::string::npos);

    // A double click clears the view.
    QTest::mouseDClick(view->viewport(), Qt::LeftButton);
    EXPECT_TRUE(view->isEmpty());
    QTest::mouseDClick(view->viewport(), Qt::LeftButton);  // an empty view stays empty
    EXPECT_TRUE(view->isEmpty());
}

TEST_F(HexPage, TypingChangesNothingAndKeysOnlyMoveTheCaret) {
    const std::string content = testsupport::pseudoRandom(4096, 5);
    const std::string path = dir.write("data.bin", content);
    page.loadFirst({q(path)});
    view->setFocus();
    // Typed characters, Delete and Backspace leave both the file and the caret unchanged.
    QTest::keyClicks(view, "hello 00 ff");
    QTest::keyClick(view, Qt::Key_Delete);
    QTest::keyClick(view, Qt::Key_Backspace);
    EXPECT_EQ(TempDir::read(path), content);
    EXPECT_EQ(view->selectionStart(), 0u);

    QTest::keyClick(view, Qt::Key_Down);
    QTest::keyClick(view, Qt::Key_Right);
    // Down moves one 16-byte row and Right one byte: 16 + 1 = 17.
    EXPECT_EQ(view->selectionStart(), 17u);
    QTest::keyClick(view, Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(view->selectionStart(), 4095u);
    // The bottom screen ends exactly at the last row: 4096 bytes make 256 rows.
    EXPECT_EQ(view->topRow() + uint64_t(view->visibleRows()), hex::rowCount(4096));
    QTest::keyClick(view, Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(view->topRow(), 0u);
    EXPECT_EQ(TempDir::read(path), content);
}

TEST_F(HexPage, AFileTruncatedWhileShownDoesNotCrashTheView) {
    const std::string path = dir.write("shrinks.bin", testsupport::pseudoRandom(1 << 20, 9));
    page.loadFirst({q(path)});
    view->select((1 << 20) - 1, 0);
    // 1 MiB makes 65,536 rows, so marking the last byte scrolls far down.
    ASSERT_GT(view->topRow(), 60000u);
    ASSERT_EQ(::truncate(path.c_str(), 100), 0);
    EXPECT_FALSE(view->grab().isNull());  // paints the rows that are gone
    EXPECT_EQ(view->fileSize(), 100u);
    EXPECT_EQ(view->topRow(), 0u);
    // A 100-byte file has 7 rows and fits one screen, so the scroll bar has no range.
    EXPECT_EQ(view->verticalScrollBar()->maximum(), 0);
    ASSERT_EQ(::truncate(path.c_str(), 0), 0);
    EXPECT_FALSE(view->grab().isNull());
    QTest::keyClick(view, Qt::Key_End, Qt::ControlModifier);
    // Keys on a file now empty must not fail.
    QTest::keyClick(view, Qt::Key_Down);
}

TEST_F(HexPage, ASparseFileOfFourGigabytesOpensAndScrollsToItsEnd) {
    const std::string path = dir.file("sparse.img");
    const uint64_t size = 4ull << 30;
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT, 0644);
    ASSERT_GE(fd, 0);
    const bool made = ::ftruncate(fd, off_t(size)) == 0;
    ::close(fd);
    if (!made) GTEST_SKIP() << "no room for a sparse file here";
    page.loadFirst({q(path)});
    EXPECT_EQ(view->fileSize(), size);
    QTest::keyClick(view, Qt::Key_End, Qt::ControlModifier);
    // 2^32 bytes make 2^28 rows, and the last screen ends on the last of them.
    EXPECT_EQ(view->topRow() + uint64_t(view->visibleRows()), size / 16);
    EXPECT_EQ(view->verticalScrollBar()->value(), view->verticalScrollBar()->maximum());
    EXPECT_FALSE(view->grab().isNull());
    view->verticalScrollBar()->setValue(view->verticalScrollBar()->maximum() / 2);
    // Scroll values are scaled to rows, so half the bar lands within 1000 rows of the middle.
    EXPECT_NEAR(double(view->topRow()), double(size / 16) / 2, 1000.0);
}

TEST_F(HexPage, GoToOffsetMarksTheByteOrSaysWhyNot) {
    page.loadFirst({q(dir.write("data.bin", testsupport::pseudoRandom(100000, 1)))});
    EXPECT_EQ(page.goToAction()->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_G));
    EXPECT_EQ(page.findAction()->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_F));
    EXPECT_EQ(page.findNextAction()->shortcut(), QKeySequence(Qt::Key_F3));
    // Byte 0x10000 is marked, and its row 0x1000 (16 bytes per row) must lie on the visible
    // screen.
    EXPECT_TRUE(page.goToOffset("0x10000"));
    EXPECT_EQ(view->selectionStart(), 0x10000u);
    EXPECT_LE(view->topRow(), 0x1000u);
    EXPECT_GT(view->topRow() + uint64_t(view->visibleRows()), 0x1000u);
    // Bare digits are decimal: 99999 is the last byte of a 100000-byte file, and 100000 lies past
    // it.
    EXPECT_TRUE(page.goToOffset("99999"));
    EXPECT_FALSE(page.goToOffset("100000"));
    EXPECT_FALSE(page.goToOffset("zz"));
    EXPECT_EQ(prompts.texts(), (std::vector<std::string>{
                                   "\r\nOffset 100000 lies beyond the end of the file (100000 bytes).",
                                   "\r\n'zz' is not an offset."}));
    // Both failed attempts leave the mark on the last byte reached.
    EXPECT_EQ(view->selectionStart(), 99999u);
}

TEST_F(HexPage, FindRunsAsAJobAndMarksEachMatchInTurn) {
    std::string content(3 << 20, 'x');
    content.replace(100, 6, "Needle");
    content.replace((2 << 20) + 7, 6, "NEEDLE");
    page.loadFirst({q(dir.write("hay.bin", content))});

    // Text matching ignores case by default, so "Needle" at 100 is found first.
    find({"needle", false, false});
    EXPECT_EQ(view->selectionStart(), 100u);
    EXPECT_EQ(view->selectionLength(), 6u);
    QSignalSpy finished(&page, &HexViewerPage::findFinished);
    page.findNextAction()->trigger();  // F3: from after the last match
    ASSERT_TRUE(finished.wait(10000));
    EXPECT_EQ(view->selectionStart(), (2u << 20) + 7);
    // The progress bar shows only while a find runs.
    EXPECT_FALSE(page.findChild<QProgressBar*>("HexFindProgress")->isVisible());

    find({"4E 45 45 44 4C 45", true, false});  // after the current match: none left
    EXPECT_EQ(prompts.texts().back(), "\r\nSearch string '4E 45 45 44 4C 45' not found.");
    view->select(0, 0);
    // With the mark back at 0, the hex pattern finds the match at 2 MiB + 7, not the one at 100.
    find({"4e454544", true, false});
    EXPECT_EQ(view->selectionStart(), (2u << 20) + 7);
    view->select(0, 0);
    find({"NEEDLE", false, true});  // matching case passes over "Needle"
    EXPECT_EQ(view->selectionStart(), (2u << 20) + 7);

    const size_t asked = prompts.asked().size();
    // A pattern that is not hex is reported at once, and no job starts.
    page.find({"4G", true, false});  // not hex: said at once, nothing runs
    EXPECT_FALSE(page.findRunning());
    EXPECT_EQ(prompts.asked().size(), asked + 1);
}
