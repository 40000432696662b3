// The editor control: typing past the end, overwrite, column selection,
// word wrap rows, bookmarks, addresses, the clipboard and a large text.
#include "editor/ui/gutter.h"
#include "editor/ui/linelayout.h"
#include "editor/ui/textview.h"

#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QFontMetricsF>
#include <QMimeData>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

using namespace editor;
using editor::ui::TextView;
namespace ui = editor::ui;

namespace {

// A shown, focused 600 by 300 view in a monospace font, so a column converts to pixels through a
// single character width.
struct ViewTest : ::testing::Test {
    TextView view;
    qreal charWidth = 0;

    void SetUp() override {
        QFont font(QStringLiteral("DejaVu Sans Mono"));
        font.setPointSize(10);
        view.setFont(font);
        view.resize(600, 300);
        view.show();
        view.setFocus();
        charWidth = QFontMetricsF(font).horizontalAdvance(QLatin1Char('x'));
    }
    void setText(const std::string& text) {
        // The whole text is replaced, and the caret goes back to (0,0) so key sequences always
        // start from the same place.
        view.document().clear();
        view.document().insert({0, 0}, text);
        view.setCaret({0, 0});
    }
    // A point just right of the boundary before column `col` in visible row `row`.
    QPoint at(int col, int row) const {
        // The extra pixel lands inside the cell of column col rather than on its left edge, and y
        // is the middle of the row. With a character width of 8, column 3 gives x = kLeftMargin +
        // 25.
        return QPoint(TextView::kLeftMargin + int(col * charWidth) + 1, row * view.rowHeight() + view.rowHeight() / 2);
    }
    void type(const QString& text) { QTest::keyClicks(&view, text); }
    std::string text() const { return view.document().allText(); }
};

}  // namespace

TEST_F(ViewTest, TypingPastTheEndOfALineFillsTheGapWithSpaces) {
    setText("ab\ncd");
    QTest::keyClick(&view, Qt::Key_End);
    for (int i = 0; i < 3; ++i) QTest::keyClick(&view, Qt::Key_Right);
    // End puts the caret at column 2, and three Right presses carry it to column 5, past the text.
    // Typing there inserts three spaces before "x".
    EXPECT_EQ(view.caretColumn(), 5u);
    type(QStringLiteral("x"));
    EXPECT_EQ(text(), "ab   x\ncd");
    QTest::keyClick(&view, Qt::Key_V, Qt::AltModifier);  // the menu bar's, not text
    EXPECT_EQ(text(), "ab   x\ncd");
    // Moving down keeps the column, past the end of the shorter line.
    QTest::keyClick(&view, Qt::Key_Down);
    // Down clamps the document position to the end of "cd" (column 2), while caretColumn stays at
    // the display column 6 reached after typing.
    EXPECT_EQ(view.caret(), (TextPos{1, 2}));
    EXPECT_EQ(view.caretColumn(), 6u);
}

TEST_F(ViewTest, InsertKeyTogglesOverwriteWhichReplacesTypedCharacters) {
    setText("abcd");
    // Insert switches overwrite on. Typed characters then replace those under the caret, and at
    // the line end they are appended.
    QTest::keyClick(&view, Qt::Key_Insert);
    EXPECT_TRUE(view.overwriteMode());
    EXPECT_EQ(text(), "abcd");  // the key itself inserts nothing
    type(QStringLiteral("XY"));
    EXPECT_EQ(text(), "XYcd");
    QTest::keyClick(&view, Qt::Key_End);
    type(QStringLiteral("Z"));
    EXPECT_EQ(text(), "XYcdZ");
    view.undo();
    view.undo();
    EXPECT_EQ(text(), "abcd");
    QTest::keyClick(&view, Qt::Key_Insert);
    EXPECT_FALSE(view.overwriteMode());
}

TEST_F(ViewTest, AltDragSelectsAColumnThatCopiesAndDeletesLineByLine) {
    setText("abcdef\nghijkl\nmnopqr");
    // Alt held on the press starts a column selection from column 1 of row 0 to column 3 of row 2,
    // covering columns 1–2 of each of the three lines.
    QTest::mousePress(view.viewport(), Qt::LeftButton, Qt::AltModifier, at(1, 0));
    QTest::mouseMove(view.viewport(), at(3, 2));
    QTest::mouseRelease(view.viewport(), Qt::LeftButton, Qt::AltModifier, at(3, 2));
    ASSERT_TRUE(view.columnSelection());
    EXPECT_EQ(view.selectedText(), "bc\nhi\nno");
    view.copy();
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("bc\nhi\nno"));
    // Deleting removes the selected columns from every line, and a single undo restores all three
    // lines.
    view.deleteSelection();
    EXPECT_EQ(text(), "adef\ngjkl\nmpqr");
    view.undo();
    EXPECT_EQ(text(), "abcdef\nghijkl\nmnopqr");
}

TEST_F(ViewTest, WrappedParagraphCountsDisplayLinesButKeepsOneLineNumber) {
    std::string para;
    // 60 copies of "word " make 300 characters, far wider than the 600-pixel view, so the
    // paragraph wraps into several rows.
    for (int i = 0; i < 60; ++i) para += "word ";
    setText("first\n" + para + "\nlast");
    view.setWordWrap(true);
    view.setCaret({1, 0});
    EXPECT_EQ(view.caretLine(), 1u);
    QTest::keyClick(&view, Qt::Key_Down);
    QTest::keyClick(&view, Qt::Key_Down);
    EXPECT_EQ(view.caret().line, 1u);  // still the same paragraph
    // caretLine counts display lines, while caret().line counts document lines. Once the view
    // unwraps, the two agree again.
    EXPECT_EQ(view.caretLine(), 3u);   // two display lines further
    std::vector<std::pair<size_t, int>> rows;
    view.forEachVisibleRow([&](size_t line, int row, int) { rows.emplace_back(line, row); });
    ASSERT_GE(rows.size(), 5u);
    EXPECT_EQ(rows[1], std::make_pair(size_t(1), 0));
    EXPECT_EQ(rows[2], std::make_pair(size_t(1), 1));  // no number of its own in the gutter
    view.setWordWrap(false);
    EXPECT_EQ(view.caretLine(), 1u);
}

TEST_F(ViewTest, BookmarksAreSetJumpedToAndFollowTheirLines) {
    setText("0\n1\n2\n3\n4\n5");
    view.setCaret({4, 0});
    QTest::keyClick(&view, Qt::Key_Exclam, Qt::ControlModifier | Qt::ShiftModifier);  // Shift+Ctrl+1
    EXPECT_EQ(view.bookmark(1), 4);
    view.setCaret({0, 0});
    view.insertText("new\nlines\n");
    EXPECT_EQ(view.bookmark(1), 6);
    QTest::keyClick(&view, Qt::Key_1, Qt::ControlModifier);
    EXPECT_EQ(view.caret(), (TextPos{6, 0}));
    view.clearBookmarks();
    EXPECT_EQ(view.bookmark(1), -1);
}

TEST_F(ViewTest, AClickOnAnAddressOpensIt) {
    setText("see www.example.org or mail a@b.example");
    view.setAddressHighlighting(true);
    std::vector<QUrl> opened;
    view.openAddress = [&](const QUrl& u) { opened.push_back(u); };
    QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, at(8, 0));
    QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, at(30, 0));
    QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, at(1, 0));  // plain text
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[0], QUrl(QStringLiteral("http://www.example.org")));
    EXPECT_EQ(opened[1], QUrl(QStringLiteral("mailto:a@b.example")));
}

TEST_F(ViewTest, PastedLineBreaksOfAnyKindBecomeLines) {
    setText("");
    // CR LF, a lone CR and LF each become one line break, and the caret ends after the pasted text
    // at (3,1).
    QApplication::clipboard()->setText(QStringLiteral("a\r\nb\rc\nd"));
    view.paste();
    EXPECT_EQ(view.document().lineCount(), 4u);
    EXPECT_EQ(text(), "a\nb\nc\nd");
    EXPECT_EQ(view.caret(), (TextPos{3, 1}));
}

TEST_F(ViewTest, ALargeTextScrollsToItsLastLine) {
    std::string big;
    // Every line ends with a break, so the document has 300001 lines and the last, empty one has
    // index 300000. Ctrl+End must reach it and scroll fully down.
    for (int i = 0; i < 300000; ++i) big += "line " + std::to_string(i) + "\n";
    setText(big);
    QTest::keyClick(&view, Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(view.caret(), (TextPos{300000, 0}));
    EXPECT_EQ(view.verticalScrollBar()->value(), view.verticalScrollBar()->maximum());
    size_t last = 0;
    view.forEachVisibleRow([&](size_t line, int, int) { last = line; });
    EXPECT_EQ(last, 300000u);
    QTest::keyClick(&view, Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(view.verticalScrollBar()->value(), 0);
}

TEST_F(ViewTest, AVeryLongLineIsShownInPiecesOfRows) {
    const int units = ui::LineLayout::kPieceUnits * 2 + 1808;
    setText(std::string(std::size_t(units), 'x') + "\nnext");
    std::vector<std::pair<size_t, int>> rows;
    view.forEachVisibleRow([&](size_t line, int row, int) { rows.emplace_back(line, row); });
    ASSERT_GE(rows.size(), 4u);
    EXPECT_EQ(rows[2], std::make_pair(size_t(0), 2));
    EXPECT_EQ(rows[3], std::make_pair(size_t(1), 0));
    QTest::keyClick(&view, Qt::Key_End);
    EXPECT_EQ(view.caret(), (TextPos{0, size_t(ui::LineLayout::kPieceUnits)}));  // the end of the first row
    // Setting the caret at the true end of the line and typing appends "!" after all the units.
    view.setCaret({0, size_t(units)});
    EXPECT_EQ(view.caretColumn(), size_t(units));
    type(QStringLiteral("!"));
    EXPECT_EQ(view.document().line(0).size(), size_t(units + 1));
    EXPECT_EQ(view.document().line(0).back(), '!');
}

TEST_F(ViewTest, DroppedFilesAreTakenAsACopyNeverAMove) {
    QStringList dropped;
    QObject::connect(&view, &TextView::filesDropped, [&](const QStringList& paths) { dropped = paths; });
    QMimeData mime;
    mime.setUrls({QUrl::fromLocalFile(QStringLiteral("/tmp/a.txt")), QUrl(QStringLiteral("https://example.org/")),
                  QUrl::fromLocalFile(QStringLiteral("/tmp/b.txt"))});
    // A drag that may only move is refused: accepting it would delete the file.
    QDragEnterEvent moveOnly(QPoint(10, 10), Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view.viewport(), &moveOnly);
    EXPECT_FALSE(moveOnly.isAccepted());

    // Offering copy among the allowed actions lets the view accept the drag, and the drop is still
    // taken as a copy even with Shift held.
    const Qt::DropActions any = Qt::CopyAction | Qt::MoveAction | Qt::LinkAction;
    QDragEnterEvent enter(QPoint(10, 10), any, &mime, Qt::LeftButton, Qt::ShiftModifier);
    QApplication::sendEvent(view.viewport(), &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(10, 10), any, &mime, Qt::LeftButton, Qt::ShiftModifier);
    QApplication::sendEvent(view.viewport(), &drop);
    // Only the two local file URLs are reported, in their order; the https URL is left out.
    EXPECT_EQ(dropped, (QStringList{QStringLiteral("/tmp/a.txt"), QStringLiteral("/tmp/b.txt")}));
    EXPECT_EQ(drop.dropAction(), Qt::CopyAction);  // the source keeps its file
    EXPECT_EQ(text(), "");  // a drop puts no text into the view itself
}
