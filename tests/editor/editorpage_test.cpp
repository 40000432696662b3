// The Text Editor page: panels, keys, Find, commands and their states,
// Insert File, drops, presentation settings and printing.
#include "base/recentlist.h"
#include "editor/ui/editorpage.h"
#include "editor/ui/finddialog.h"
#include "editor/ui/textview.h"
#include "tests/support/fakeprompts.h"
#include "tests/support/process.h"
#include "tests/support/qtprint.h"
#include "tests/support/tempdir.h"

#include <QAction>
#include <QApplication>
#include <QPrinter>
#include <QMenu>
#include <QPushButton>
#include <QToolBar>
#include <QTest>
#include <deque>
#include <gtest/gtest.h>

using namespace editor;
using editor::ui::EditorCommand;
using editor::ui::EditorLook;
using editor::ui::EditorPage;
using testsupport::FakePrompts;
using testsupport::TempDir;

namespace {

struct PageTest : ::testing::Test {
    TempDir dir;
    FakePrompts prompts;
    std::deque<std::optional<std::string>> opens;
    std::deque<std::optional<DocumentHost::SaveChoice>> saves;
    base::RecentList recentFiles{"TEMRUList", 5, base::RecentList::Kind::Paths};
    const std::vector<std::string>& recent = recentFiles.items();
    std::function<bool(QPrinter&)> choosePrinter = [](QPrinter&) { return false; };
    std::unique_ptr<EditorPage> page;

    void SetUp() override {
        EditorPage::Hooks h;
        h.chooseOpen = [this](const DocumentHost::FileDialog&) { return next(opens); };
        h.chooseSave = [this](const DocumentHost::FileDialog&) { return next(saves); };
        h.choosePrinter = [this](QPrinter& p) { return choosePrinter(p); };
        page = std::make_unique<EditorPage>(prompts, recentFiles, h);
        page->resize(800, 500);
        page->show();
        memo()->setFocus();
    }
    template <class T>
    static std::optional<T> next(std::deque<std::optional<T>>& q) {
        if (q.empty()) return std::nullopt;
        auto v = q.front();
        q.pop_front();
        return v;
    }
    ui::TextView* memo() const { return page->memo(); }
    bool waitForRead() {
        return QTest::qWaitFor([&] { return !page->session().busy(); }, 10000);
    }
    void open(const std::string& path) {
        opens.push_back(path);
        page->session().open();
        ASSERT_TRUE(waitForRead());
    }
    void setText(const std::string& text) {
        memo()->document().clear();
        memo()->insertText(text);
    }
    QAction* action(EditorCommand c) const { return page->actions().action(c); }
};

}  // namespace

TEST_F(PageTest, PanelsNameAndSizeFollowTheDocument) {
    EXPECT_EQ(page->panelText(1), QStringLiteral(" Insert"));
    EXPECT_EQ(page->panelText(2), QStringLiteral(" Unmodified"));
    const std::string path = dir.write("sized.txt", std::string(12344, 'x') + "\n");
    open(path);
    EXPECT_EQ(page->panelText(3), QStringLiteral(" 12,345 bytes"));
    EXPECT_EQ(memo()->toolTip(), QString::fromStdString(path));
    EXPECT_EQ(recent, std::vector<std::string>{path});
    EXPECT_FALSE(action(EditorCommand::Save)->isEnabled());

    QTest::keyClicks(memo(), QStringLiteral("y"));
    EXPECT_EQ(page->panelText(2), QStringLiteral(" Modified"));
    EXPECT_TRUE(action(EditorCommand::Save)->isEnabled());
    EXPECT_EQ(page->panelText(0), QStringLiteral(" Line: 1 Column: 2"));

    prompts.script(base::YesNoCancel::No);
    QTest::keyClick(memo(), Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(memo()->toolTip(), QStringLiteral("Untitled"));
    EXPECT_EQ(page->panelText(3), QStringLiteral(" 0 bytes"));
    EXPECT_EQ(page->panelText(2), QStringLiteral(" Unmodified"));
}

TEST_F(PageTest, CommandKeysActOnReleaseWithCtrlAlone) {
    setText("alpha beta");
    memo()->setCaret({0, 7});
    QTest::keyClick(memo(), Qt::Key_F, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_FALSE(page->finder()->dialog()->isVisible());
    QTest::keyClick(memo(), Qt::Key_F, Qt::ControlModifier);
    ASSERT_TRUE(page->finder()->dialog()->isVisible());
    EXPECT_EQ(page->finder()->dialog()->findText(), "beta");
    page->finder()->dialog()->hide();

    QTest::keyClick(memo(), Qt::Key_W, Qt::ControlModifier);
    EXPECT_TRUE(memo()->wordWrap());
    EXPECT_TRUE(action(EditorCommand::WordWrap)->isChecked());
    QTest::keyClick(memo(), Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(memo()->selectedText(), "alpha beta");

    QTest::keyClick(memo(), Qt::Key_Insert);
    EXPECT_EQ(page->panelText(1), QStringLiteral(" Overwrite"));
    QTest::keyClick(memo(), Qt::Key_Insert);
    EXPECT_EQ(page->panelText(1), QStringLiteral(" Insert"));
    EXPECT_EQ(memo()->document().allText(), "alpha beta");
}

TEST_F(PageTest, FindThenFindNextUntilNothingIsLeft) {
    setText("one two one\ntwo");
    memo()->setCaret({0, 0});
    page->actions().action(EditorCommand::Find)->trigger();
    ui::FindDialog* dialog = page->finder()->dialog();
    dialog->setFindText("two");
    EXPECT_FALSE(action(EditorCommand::FindNext)->isEnabled());
    dialog->findChild<QPushButton*>(QStringLiteral("btnFindNext"))->click();
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(memo()->selection(), (TextRange{{0, 4}, {0, 7}}));
    EXPECT_TRUE(action(EditorCommand::FindNext)->isEnabled());
    QTest::keyClick(memo(), Qt::Key_F3, Qt::ShiftModifier);  // any modifiers
    EXPECT_EQ(memo()->selection(), (TextRange{{1, 0}, {1, 3}}));
    QTest::keyClick(memo(), Qt::Key_F3);
    ASSERT_EQ(prompts.asked().size(), 1u);
    EXPECT_EQ(prompts.asked()[0].kind, "information");
    EXPECT_EQ(prompts.asked()[0].text, "\r\nSearch string 'two' not found.");
    EXPECT_EQ(memo()->selection(), (TextRange{{1, 0}, {1, 3}}));
}

TEST_F(PageTest, CaseCommandsChangeOnlyAsciiLettersOfTheSelection) {
    setText("stra\xC3\x9F" "e \xC3\x84\xC3\x96\xC3\xBC abc tail");
    memo()->setSelection({0, 0}, {0, 18});
    action(EditorCommand::UpperCase)->trigger();
    EXPECT_EQ(memo()->document().allText(), "STRA\xC3\x9F" "E \xC3\x84\xC3\x96\xC3\xBC ABC tail");
    EXPECT_EQ(memo()->selection(), (TextRange{{0, 0}, {0, 18}}));
    memo()->selectAll();
    action(EditorCommand::LowerCase)->trigger();
    EXPECT_EQ(memo()->document().allText(), "stra\xC3\x9F" "e \xC3\x84\xC3\x96\xC3\xBC abc tail");
}

TEST_F(PageTest, CommandStatesFollowSelectionClipboardAndHistory) {
    setText("text");
    memo()->document().clearUndo();
    memo()->setCaret({0, 1});
    for (EditorCommand c : {EditorCommand::Cut, EditorCommand::Copy, EditorCommand::Delete, EditorCommand::UpperCase,
                            EditorCommand::Undo, EditorCommand::Redo})
        EXPECT_FALSE(action(c)->isEnabled()) << action(c)->objectName().toStdString();
    memo()->setSelection({0, 0}, {0, 2});
    for (EditorCommand c : {EditorCommand::Cut, EditorCommand::Copy, EditorCommand::Delete, EditorCommand::LowerCase})
        EXPECT_TRUE(action(c)->isEnabled()) << action(c)->objectName().toStdString();
    action(EditorCommand::Cut)->trigger();
    EXPECT_TRUE(action(EditorCommand::Paste)->isEnabled());
    EXPECT_TRUE(action(EditorCommand::Undo)->isEnabled());
    action(EditorCommand::Undo)->trigger();
    EXPECT_TRUE(action(EditorCommand::Redo)->isEnabled());
    EXPECT_EQ(memo()->document().allText(), "text");
}

TEST_F(PageTest, InsertFileLeavesTheCaretAfterTheInsertedLines) {
    setText("abcdef");
    memo()->setCaret({0, 3});
    opens.push_back(dir.write("two.txt", "first\r\nsecond"));
    action(EditorCommand::InsertFile)->trigger();
    ASSERT_TRUE(waitForRead());
    EXPECT_EQ(memo()->document().allText(), "abcfirst\nsecond\ndef");
    EXPECT_EQ(memo()->caret(), (TextPos{2, 0}));
    EXPECT_EQ(memo()->toolTip(), QStringLiteral("Untitled"));
}

TEST_F(PageTest, DroppingThreeFilesLoadsTheFirst) {
    const std::string a = dir.write("a.txt", "A"), b = dir.write("b.txt", "B"), c = dir.write("c.txt", "C");
    emit memo()->filesDropped({QUrl::fromLocalFile(QString::fromStdString(a)), QUrl::fromLocalFile(QString::fromStdString(b)),
                               QUrl::fromLocalFile(QString::fromStdString(c))});
    ASSERT_TRUE(waitForRead());
    EXPECT_EQ(memo()->document().allText(), "A");
    EXPECT_EQ(recent, std::vector<std::string>{a});
}

TEST_F(PageTest, CancelledSaveAsOnCloseKeepsTheProgramOpen) {
    setText("unsaved");
    prompts.script(base::YesNoCancel::Yes);
    saves.push_back(std::nullopt);
    EXPECT_FALSE(page->closeQuery());
    prompts.script(base::YesNoCancel::Cancel);
    EXPECT_FALSE(page->closeQuery());
    prompts.script(base::YesNoCancel::No);
    EXPECT_TRUE(page->closeQuery());
    EXPECT_EQ(memo()->document().allText(), "unsaved");
}

TEST_F(PageTest, PresentationSettingsRoundTripAndTheTerminalRule) {
    EditorLook look;
    look.lines = false;
    look.gutterColor = QColor(1, 2, 3);
    look.gutterFontColor = QColor(4, 5, 6);
    look.editorColor = QColor(0x90, 0xA8, 0xC8);
    look.editorFontColor = QColor(7, 8, 9);
    look.font = QFont(QStringLiteral("Courier New"), 11);
    look.font.setBold(true);
    look.font.setItalic(true);
    page->applyLook(look);
    EXPECT_EQ(page->look(), look);
    EXPECT_FALSE(memo()->gutterVisible());
    EXPECT_FALSE(action(EditorCommand::LineNumbers)->isChecked());

    struct Case {
        const char* family;
        int size;
        int lineHeight;
    };
    for (const Case& c : {Case{"Terminal", 9, 12}, Case{"Terminal", 10, 0}, Case{"Courier New", 9, 0}}) {
        look.font = QFont(QString::fromLatin1(c.family), c.size);
        page->applyLook(look);
        EXPECT_EQ(memo()->lineHeight(), c.lineHeight) << c.family << " " << c.size;
    }
    look.font = QFont(QStringLiteral("Terminal"), 9);
    page->applyLook(look);
    EXPECT_GE(memo()->rowHeight(), 12);

    action(EditorCommand::LineNumbers)->trigger();
    EXPECT_TRUE(memo()->gutterVisible());
}

TEST_F(PageTest, PrintedPdfHoldsTheText) {
    if (!testsupport::havePeer("pdftotext")) GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    setText("First printed line\nSecond line with \xC3\xA4 umlaut\nThird");
    const std::string pdf = dir.file("out.pdf");
    choosePrinter = [&](QPrinter& printer) {
        EXPECT_EQ(printer.outputFormat(), QPrinter::PdfFormat);  // no printer here: a PDF file is offered
        printer.setOutputFileName(QString::fromStdString(pdf));
        return true;
    };
    action(EditorCommand::Print)->trigger();
    const auto text = testsupport::run({"pdftotext", "-layout", pdf, "-"});
    ASSERT_EQ(text.exitCode, 0) << text.err;
    EXPECT_NE(text.out.find("First printed line"), std::string::npos) << text.out;
    EXPECT_NE(text.out.find("Second line with \xC3\xA4 umlaut"), std::string::npos) << text.out;
    EXPECT_NE(text.out.find("Third"), std::string::npos) << text.out;
}

TEST_F(PageTest, RecentMenuOpensEntriesAndDropsAMissingOne) {
    QToolBar menuBar, buttons;
    page->fillBars(&menuBar, &buttons);
    std::vector<std::string> paths;
    for (int i = 1; i <= 6; ++i) paths.push_back(dir.write("f" + std::to_string(i) + ".txt", std::to_string(i)));
    for (const std::string& p : paths) open(p);
    EXPECT_EQ(recent, (std::vector<std::string>{paths[5], paths[4], paths[3], paths[2], paths[1]}));  // the oldest dropped
    QMenu* menu = page->actions().recentMenu();
    page->refreshRecentMenu();
    ASSERT_EQ(menu->actions().size(), 5);
    EXPECT_EQ(menu->actions()[2]->text(), QString::fromStdString("&3 " + paths[3]));

    menu->actions()[2]->trigger();
    ASSERT_TRUE(waitForRead());
    EXPECT_EQ(memo()->document().allText(), "4");
    EXPECT_EQ(recent.front(), paths[3]);

    ::unlink(paths[1].c_str());
    page->refreshRecentMenu();
    menu->actions()[4]->trigger();
    EXPECT_EQ(prompts.asked().back().text, "Could not find the file:\r\n" + paths[1]);
    page->refreshRecentMenu();
    EXPECT_EQ(menu->actions().size(), 4);
}
