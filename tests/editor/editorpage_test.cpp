// The Text Editor page: panels, keys, Find, commands and their states,
// Insert File, drops, presentation settings and printing.
#include "base/recentlist.h"
#include "editor/ui/editorpage.h"
#include "editor/ui/finddialog.h"
#include "editor/ui/gutter.h"
#include "editor/ui/textview.h"
#include "tests/support/fakecommands.h"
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
using C = base::Command;
using editor::ui::EditorPage;
using testsupport::FakePrompts;
using testsupport::TempDir;

namespace {

// Fixture that builds an EditorPage whose dialogs answer from fields: open and save choices come
// from the `opens` and `saves` queues, printer, colour and font answers from `choosePrinter`,
// `nextColor` and `nextFont`, and message boxes from FakePrompts. A test pushes an answer before
// it triggers the command that asks for it.
struct PageTest : ::testing::Test {
    TempDir dir;
    FakePrompts prompts;
    std::deque<std::optional<std::string>> opens;
    std::deque<std::optional<DocumentHost::SaveChoice>> saves;
    // Keeps at most five paths: the recent-menu test opens six and sees the oldest dropped.
    // `recent` is declared after it, so the reference is bound only once the list is built.
    base::RecentList recentFiles{"TEMRUList", 5, base::RecentList::Kind::Paths};
    const std::vector<std::string>& recent = recentFiles.items();
    // By default the print dialog is declined, so printing does nothing unless a test replaces
    // this.
    std::function<bool(QPrinter&)> choosePrinter = [](QPrinter&) { return false; };
    std::optional<QColor> nextColor;  // what the colour and font dialogs answer
    std::optional<QFont> nextFont;
    EditorSettings settings;
    testsupport::FakeCommands commands;
    std::unique_ptr<EditorPage> page;

    // The hooks capture `this` and read the fixture fields only when called. A test may therefore
    // change `opens`, `saves`, `nextColor` or `nextFont` after SetUp, and the page sees the new
    // answers. Focus goes to the memo so that key clicks reach it.
    void SetUp() override {
        EditorPage::Hooks h;
        h.chooseOpen = [this](const DocumentHost::FileDialog&) { return next(opens); };
        h.chooseSave = [this](const DocumentHost::FileDialog&) { return next(saves); };
        h.choosePrinter = [this](QPrinter& p) { return choosePrinter(p); };
        h.chooseColor = [this](const QColor&) { return nextColor; };
        h.chooseFont = [this](const QFont&) { return nextFont; };
        page = std::make_unique<EditorPage>(prompts, recentFiles, settings, h);
        page->registerCommands(commands);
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
    // Processes events for up to ten seconds until the session is no longer busy, and returns
    // false on timeout.
    bool waitForRead() {
        return QTest::qWaitFor([&] { return !page->session().busy(); }, 10000);
    }
    // Queues `path` as the Open dialog's answer, starts Open, and fails the test if the read does
    // not finish.
    void open(const std::string& path) {
        opens.push_back(path);
        page->session().open();
        ASSERT_TRUE(waitForRead());
    }
    // Replaces the whole document with `text` and leaves the caret wherever insertText puts it.
    void setText(const std::string& text) {
        memo()->document().clear();
        memo()->insertText(text);
    }
};

}  // namespace

TEST_F(PageTest, PanelsNameAndSizeFollowTheDocument) {
    EXPECT_EQ(page->panelText(1), QStringLiteral(" Insert"));
    EXPECT_EQ(page->panelText(2), QStringLiteral(" Unmodified"));
    // 12,344 'x' plus the newline make 12,345 bytes, which panel 3 shows with a thousands
    // separator.
    const std::string path = dir.write("sized.txt", std::string(12344, 'x') + "\n");
    open(path);
    EXPECT_EQ(page->panelText(3), QStringLiteral(" 12,345 bytes"));
    EXPECT_EQ(memo()->toolTip(), QString::fromStdString(path));
    EXPECT_EQ(recent, std::vector<std::string>{path});
    // A freshly opened file is unmodified, so Save stays disabled until an edit.
    EXPECT_FALSE(commands.isEnabled(C::TESave));

    QTest::keyClicks(memo(), QStringLiteral("y"));
    EXPECT_EQ(page->panelText(2), QStringLiteral(" Modified"));
    EXPECT_TRUE(commands.isEnabled(C::TESave));
    // After one typed character the caret sits at index 1, which the panel shows 1-based as
    // Column: 2.
    EXPECT_EQ(page->panelText(0), QStringLiteral(" Line: 1 Column: 2"));

    // Ctrl+N on a modified document asks whether to save. The scripted No discards the edit and
    // leaves an empty Untitled document.
    prompts.script(base::YesNoCancel::No);
    QTest::keyClick(memo(), Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(memo()->toolTip(), QStringLiteral("Untitled"));
    EXPECT_EQ(page->panelText(3), QStringLiteral(" 0 bytes"));
    EXPECT_EQ(page->panelText(2), QStringLiteral(" Unmodified"));
}

TEST_F(PageTest, CommandKeysActOnReleaseWithCtrlAlone) {
    setText("alpha beta");
    memo()->setCaret({0, 7});
    // The extra Shift keeps this from matching the Ctrl+F command, so Find stays closed.
    QTest::keyClick(memo(), Qt::Key_F, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_FALSE(page->finder()->dialog()->isVisible());
    // Column 7 lies inside "beta", and Find is seeded with the word under the caret.
    QTest::keyClick(memo(), Qt::Key_F, Qt::ControlModifier);
    ASSERT_TRUE(page->finder()->dialog()->isVisible());
    EXPECT_EQ(page->finder()->dialog()->findText(), "beta");
    page->finder()->dialog()->hide();

    // Ctrl+W toggles word wrap, and the command's checked state follows the view.
    QTest::keyClick(memo(), Qt::Key_W, Qt::ControlModifier);
    EXPECT_TRUE(memo()->wordWrap());
    EXPECT_TRUE(commands.isChecked(C::TEWordWrap));
    QTest::keyClick(memo(), Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(memo()->selectedText(), "alpha beta");

    // Insert toggles overwrite mode, shown in panel 1. Neither press changes the text.
    QTest::keyClick(memo(), Qt::Key_Insert);
    EXPECT_EQ(page->panelText(1), QStringLiteral(" Overwrite"));
    QTest::keyClick(memo(), Qt::Key_Insert);
    EXPECT_EQ(page->panelText(1), QStringLiteral(" Insert"));
    EXPECT_EQ(memo()->document().allText(), "alpha beta");
}

TEST_F(PageTest, FindThenFindNextUntilNothingIsLeft) {
    setText("one two one\ntwo");
    memo()->setCaret({0, 0});
    commands.run(C::TEFind);
    ui::FindDialog* dialog = page->finder()->dialog();
    dialog->setFindText("two");
    // Find Next stays disabled until a search has run, even while the dialog already holds text.
    EXPECT_FALSE(commands.isEnabled(C::TEFindNext));
    // Searching from (0,0) finds the first "two" at columns 4 to 7 and closes the dialog.
    dialog->findChild<QPushButton*>(QStringLiteral("btnFindNext"))->click();
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(memo()->selection(), (TextRange{{0, 4}, {0, 7}}));
    EXPECT_TRUE(commands.isEnabled(C::TEFindNext));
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
    // Column 18 counts bytes: "stra" is 4, then a two-byte sequence, "e " is 2, six bytes, a
    // space, and "abc" is 3. The selection therefore ends just after "abc", and " tail" stays
    // lower case. The selection itself is kept after the change.
    memo()->setSelection({0, 0}, {0, 18});
    commands.run(C::TEUpperCase);
    EXPECT_EQ(memo()->document().allText(), "STRA\xC3\x9F" "E \xC3\x84\xC3\x96\xC3\xBC ABC tail");
    EXPECT_EQ(memo()->selection(), (TextRange{{0, 0}, {0, 18}}));
    memo()->selectAll();
    commands.run(C::TELowerCase);
    EXPECT_EQ(memo()->document().allText(), "stra\xC3\x9F" "e \xC3\x84\xC3\x96\xC3\xBC abc tail");
}

TEST_F(PageTest, CommandStatesFollowSelectionClipboardAndHistory) {
    setText("text");
    // Without this, the insertion done by setText would already leave Undo enabled.
    memo()->document().clearUndo();
    memo()->setCaret({0, 1});
    for (C c : {C::TECut, C::TECopy, C::TEDelete, C::TEUpperCase,
                            C::TEUndo, C::TERedo})
        EXPECT_FALSE(commands.isEnabled(c)) << base::commandInfo(c).objectName;
    memo()->setSelection({0, 0}, {0, 2});
    for (C c : {C::TECut, C::TECopy, C::TEDelete, C::TELowerCase})
        EXPECT_TRUE(commands.isEnabled(c)) << base::commandInfo(c).objectName;
    // Cut puts text on the clipboard and records an undo step, so both Paste and Undo become
    // enabled.
    commands.run(C::TECut);
    EXPECT_TRUE(commands.isEnabled(C::TEPaste));
    EXPECT_TRUE(commands.isEnabled(C::TEUndo));
    commands.run(C::TEUndo);
    EXPECT_TRUE(commands.isEnabled(C::TERedo));
    EXPECT_EQ(memo()->document().allText(), "text");
}

TEST_F(PageTest, InsertFileLeavesTheCaretAfterTheInsertedLines) {
    setText("abcdef");
    memo()->setCaret({0, 3});
    opens.push_back(dir.write("two.txt", "first\r\nsecond"));
    commands.run(C::TEInsertFile);
    ASSERT_TRUE(waitForRead());
    EXPECT_EQ(memo()->document().allText(), "abcfirst\nsecond\ndef");
    EXPECT_EQ(memo()->caret(), (TextPos{2, 0}));
    // Inserting a file leaves the document's name untouched.
    EXPECT_EQ(memo()->toolTip(), QStringLiteral("Untitled"));
}

TEST_F(PageTest, DroppingThreeFilesLoadsTheFirst) {
    const std::string a = dir.write("a.txt", "A"), b = dir.write("b.txt", "B"), c = dir.write("c.txt", "C");
    // Only the first dropped path is loaded and enters the recent list; the other two are ignored.
    emit memo()->filesDropped({QString::fromStdString(a), QString::fromStdString(b), QString::fromStdString(c)});
    ASSERT_TRUE(waitForRead());
    EXPECT_EQ(memo()->document().allText(), "A");
    EXPECT_EQ(recent, std::vector<std::string>{a});
}

TEST_F(PageTest, CancelledSaveAsOnCloseKeepsTheProgramOpen) {
    setText("unsaved");
    // Yes leads to Save As. The queued nullopt cancels it, so closeQuery refuses the close.
    prompts.script(base::YesNoCancel::Yes);
    saves.push_back(std::nullopt);
    EXPECT_FALSE(page->closeQuery());
    prompts.script(base::YesNoCancel::Cancel);
    EXPECT_FALSE(page->closeQuery());
    prompts.script(base::YesNoCancel::No);
    // No allows the close without saving and without touching the text.
    EXPECT_TRUE(page->closeQuery());
    EXPECT_EQ(memo()->document().allText(), "unsaved");
}

TEST_F(PageTest, PresentationSettingsShowAndFollowTheUsersChoices) {
    settings.lines = false;
    settings.gutterColor = base::plainColor(1, 2, 3);
    // applySettings copies every presentation setting into the memo and its gutter.
    settings.editorColor = 13150352;  // $C8A890
    settings.editorFontColor = base::plainColor(7, 8, 9);
    settings.editorFontName = "Courier New";
    settings.editorFontSize = 11;
    settings.editorFontStyle = base::FontStyle::BoldItalic;
    page->applySettings();
    EXPECT_FALSE(memo()->gutterVisible());
    EXPECT_FALSE(commands.isChecked(C::TELineNumbers));
    EXPECT_EQ(memo()->gutter()->backgroundColor(), QColor(1, 2, 3));
    // The stored value keeps red in its low byte: 0xC8A890 gives red 0x90, green 0xA8 and blue
    // 0xC8.
    EXPECT_EQ(memo()->backgroundColor(), QColor(0x90, 0xA8, 0xC8));
    EXPECT_EQ(memo()->textColor(), QColor(7, 8, 9));
    EXPECT_EQ(memo()->font().family(), QStringLiteral("Courier New"));
    EXPECT_TRUE(memo()->font().bold() && memo()->font().italic());

    nextColor = QColor(0x11, 0x22, 0x33);
    // A colour command stores the dialog's answer in the settings and applies it at once.
    commands.run(C::TEGutterFontColor);
    EXPECT_EQ(settings.gutterFontColor, base::plainColor(0x11, 0x22, 0x33));
    EXPECT_EQ(memo()->gutter()->numberColor(), QColor(0x11, 0x22, 0x33));
    nextColor.reset();  // the dialog cancelled: nothing changes
    commands.run(C::TEEditorColor);
    EXPECT_EQ(settings.editorColor, 13150352);
    nextFont = QFont(QStringLiteral("Terminal"), 9);
    commands.run(C::TEEditorFont);
    EXPECT_EQ(settings.editorFontName, "Terminal");
    EXPECT_EQ(settings.editorFontSize, 9);
    // The font answer carries no bold or italic, so the stored style becomes None.
    EXPECT_EQ(settings.editorFontStyle, base::FontStyle::None);
    EXPECT_EQ(memo()->lineHeight(), 12);
    // The row height may exceed the font's line height but never falls below it.
    EXPECT_GE(memo()->rowHeight(), 12);
    // Line Numbers toggles the setting that was switched off above, and the gutter shows again.
    commands.run(C::TELineNumbers);
    EXPECT_TRUE(settings.lines);
    EXPECT_TRUE(memo()->gutterVisible());

    struct Case {
        const char* family;
        int size;
        int lineHeight;
    };
    // In this table only Terminal at size 9 gets a line height (12). The other two fonts get 0.
    for (const Case& c : {Case{"Terminal", 9, 12}, Case{"Terminal", 10, 0}, Case{"Courier New", 9, 0}})
        EXPECT_EQ(EditorPage::lineHeightFor(QFont(QString::fromLatin1(c.family), c.size)), c.lineHeight)
            << c.family << " " << c.size;
}

// Prints to a PDF file and checks its text with pdftotext. The test is skipped when that tool is
// absent.
TEST_F(PageTest, PrintedPdfHoldsTheText) {
    if (!testsupport::havePeer("pdftotext")) GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    setText("First printed line\nSecond line with \xC3\xA4 umlaut\nThird");
    const std::string pdf = dir.file("out.pdf");
    choosePrinter = [&](QPrinter& printer) {
        EXPECT_EQ(printer.outputFormat(), QPrinter::PdfFormat);  // no printer here: a PDF file is offered
        printer.setOutputFileName(QString::fromStdString(pdf));
        return true;
    };
    commands.run(C::TEPrint);
    // "-layout" keeps the lines apart, and "-" sends the text to stdout. The output must contain
    // each printed line, including the non-ASCII one.
    const auto text = testsupport::run({"pdftotext", "-layout", pdf, "-"});
    ASSERT_EQ(text.exitCode, 0) << text.err;
    EXPECT_NE(text.out.find("First printed line"), std::string::npos) << text.out;
    EXPECT_NE(text.out.find("Second line with \xC3\xA4 umlaut"), std::string::npos) << text.out;
    EXPECT_NE(text.out.find("Third"), std::string::npos) << text.out;
}

TEST_F(PageTest, RecentMenuOpensEntriesAndDropsAMissingOne) {
    QMenu recentMenu;
    page->setRecentMenu(&recentMenu);
    std::vector<std::string> paths;
    for (int i = 1; i <= 6; ++i) paths.push_back(dir.write("f" + std::to_string(i) + ".txt", std::to_string(i)));
    for (const std::string& p : paths) open(p);
    // Six opens into a five-entry list, newest first, so paths[0] has been dropped.
    EXPECT_EQ(recent, (std::vector<std::string>{paths[5], paths[4], paths[3], paths[2], paths[1]}));  // the oldest dropped
    QMenu* menu = &recentMenu;
    page->refreshRecentMenu();
    ASSERT_EQ(menu->actions().size(), 5);
    // Entries are numbered &1 to &5 in list order, so the third action is paths[3].
    EXPECT_EQ(menu->actions()[2]->text(), QString::fromStdString("&3 " + paths[3]));

    menu->actions()[2]->trigger();
    ASSERT_TRUE(waitForRead());
    EXPECT_EQ(memo()->document().allText(), "4");
    // Opening an entry moves it to the front of the list.
    EXPECT_EQ(recent.front(), paths[3]);

    ::unlink(paths[1].c_str());
    page->refreshRecentMenu();
    // After that open the list runs paths 3, 5, 4, 2, 1, so the fifth entry is the deleted
    // paths[1]. Triggering it reports the missing file and removes it, which leaves four entries.
    menu->actions()[4]->trigger();
    EXPECT_EQ(prompts.asked().back().text, "Could not find the file:\r\n" + paths[1]);
    page->refreshRecentMenu();
    EXPECT_EQ(menu->actions().size(), 4);
}
