// The Text Editor page in the main window: its settings keys, its menu bar
// and buttons, files from the command line and the file pane, the close query.
#include "app/ui/actionregistry.h"
#include "app/ui/main.h"
#include "editor/ui/editorpage.h"
#include "editor/ui/gutter.h"
#include "editor/ui/textview.h"
#include "panes/ui/filepane.h"
#include "panes/ui/shelllist.h"
#include "tests/app/ui/install.h"
#include "tests/support/fakeprompts.h"
#include "tests/support/qtprint.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

using base::Command;

// `qWaitFor` processes events until the editor session is no longer busy or 10 s have passed, and
// returns `false` on timeout.
bool waitForEditor(TfrmMain& w) {
    return QTest::qWaitFor([&] { return !w.editorPage()->session().busy(); }, 10000);
}

// Titles keep their `&`, which shows whether a bar currently carries the Alt accelerators.
QStringList menuTitles(QMenuBar* bar) {
    QStringList out;
    for (QAction* a : bar->actions()) out << a->text();
    return out;
}

}  // namespace

// Each key is read into the editor and written back unchanged by SaveSettings. `Lines=0` hides the
// gutter and unchecks line numbers; toggling that command and saving again stores `1`.
TEST(MainWindowEditor, SettingsKeysRoundTripThroughTheEditor) {
    Install in;
    // A system colour and a style of both kinds: written back as they were read.
    const std::string section =
        "[OrvoTE]\nLines=0\nGutterColor=255\nGutterFontColor=-16777208\nEditorColor=13150352\n"
        "HighLightColor=-16777203\nEditorFontColor=65280\nEditorFontName=Courier New\nEditorFontSize=11\n"
        "EditorFontStyle=BoldItalic\n";
    in.dir.write("cfg/Orvo.ini", section);
    auto w = in.startInConfig();
    editor::ui::TextView* memo = w->editorPage()->memo();
    EXPECT_FALSE(memo->gutterVisible());
    EXPECT_FALSE(w->commands().isChecked(Command::TELineNumbers));
    // The expected values show 255 reading as pure red, and 13150352 (0xC8A890) as (0x90, 0xA8,
    // 0xC8): the lowest byte is red and the highest is blue.
    EXPECT_EQ(memo->gutter()->backgroundColor(), QColor(255, 0, 0));
    // The negative value is read as a system colour, here resolved to the window palette's text
    // colour.
    EXPECT_EQ(memo->gutter()->numberColor(), w->palette().color(QPalette::Text));
    EXPECT_EQ(memo->backgroundColor(), QColor(0x90, 0xA8, 0xC8));
    EXPECT_EQ(memo->textColor(), QColor(0, 255, 0));
    EXPECT_EQ(memo->font().family(), QStringLiteral("Courier New"));
    EXPECT_EQ(memo->font().pointSize(), 11);
    EXPECT_TRUE(memo->font().bold() && memo->font().italic());

    w->runCommand(Command::SaveSettings);
    const base::IniFile saved = in.settings();
    for (const char* key : {"Lines", "GutterColor", "GutterFontColor", "EditorColor", "HighLightColor",
                            "EditorFontColor", "EditorFontName", "EditorFontSize", "EditorFontStyle"}) {
        base::IniFile original;
        original.parse(section);
        // The two defaults differ, so a key missing from either side fails instead of matching.
        EXPECT_EQ(saved.readString("OrvoTE", key, "?"), original.readString("OrvoTE", key, "!")) << key;
    }

    w->runCommand(Command::TELineNumbers);
    w->runCommand(Command::SaveSettings);
    EXPECT_EQ(in.settings().readString("OrvoTE", "Lines", "?"), "1");
}

TEST(MainWindowEditor, MenuBarButtonsAndMenuKeysFollowThePage) {
    Install in;
    auto w = in.startInConfig();
    auto* bar = w->findChild<QMenuBar*>("TEMenu");
    ASSERT_NE(bar, nullptr);
    auto* fmBar = w->findChild<QMenuBar*>("FMMenu");
    // The editor bar has four menus, and a new document leaves Save and Add to Zip off.
    EXPECT_EQ(bar->actions().size(), 4);
    for (const char* button : {"sbtnNew", "sbtnOpen", "sbtnInsertFile", "sbtnSave", "sbtnSaveAs", "sbtnFind"})
        EXPECT_NE(w->findChild<QToolButton*>(button), nullptr) << button;
    EXPECT_FALSE(w->findChild<QToolButton*>("sbtnSave")->isEnabled());
    EXPECT_FALSE(w->commands().action(Command::AddToZip)->isEnabled());
    EXPECT_EQ(w->commands().menu(base::MenuId::TEPopup), w->editorPage()->popupMenu());

    w->pageControl()->setCurrentIndex(1);  // Text Editor
    // On the editor page the accelerators belong to the editor bar, and the file-manager bar
    // carries none.
    EXPECT_EQ(menuTitles(bar), (QStringList{"&File", "&Edit", "&Search", "&View"}));
    EXPECT_FALSE(menuTitles(fmBar).join("").contains('&'));
    w->show();
    // Focus changes move the accelerators only in the active window.
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    w->primaryPane()->list()->setFocus();  // the file manager's keys again
    // Focusing the file list hands the accelerators back to the file-manager bar and strips them
    // from the editor's. Focusing the editor takes them back, and leaving for the Find File page
    // (index 3) returns them to the file manager.
    ASSERT_TRUE(QTest::qWaitFor([&] { return menuTitles(fmBar).join("").contains('&'); }));
    EXPECT_EQ(menuTitles(bar), (QStringList{"File", "Edit", "Search", "View"}));
    w->editorPage()->memo()->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return menuTitles(bar).join("").contains('&'); }));
    w->pageControl()->setCurrentIndex(3);  // Find File
    EXPECT_EQ(menuTitles(bar), (QStringList{"File", "Edit", "Search", "View"}));
    EXPECT_TRUE(menuTitles(fmBar).join("").contains('&'));
}

TEST(MainWindowEditor, CommandLineFilesLoadTheLastOne) {
    Install in;
    const std::string a = in.dir.write("docs/a.txt", "first"), b = in.dir.write("docs/b.txt", "second\n");
    auto args = in.iniAndLinks();
    args.push_back(a);
    args.push_back(b);
    // Both files open from the command line, but only the last one stays loaded. The recent list
    // puts it first, and `second\n` counts as 7 bytes in panel 3.
    auto w = in.start(args);
    ASSERT_TRUE(waitForEditor(*w));
    EXPECT_EQ(w->editorPage()->memo()->document().allText(), "second\n");
    EXPECT_EQ(w->editorPage()->memo()->toolTip(), QString::fromStdString(b));
    EXPECT_EQ(w->editorPage()->panelText(3), QStringLiteral(" 7 bytes"));
    EXPECT_EQ(w->recentList("TEMRUList").items(), (std::vector<std::string>{b, a}));
}

TEST(MainWindowEditor, TextEditorCommandOpensTheSelectedFile) {
    Install in;
    const std::string file = in.dir.write("one/only.txt", "selected text");
    auto w = in.startInConfig();
    panes::FilePane* pane = w->primaryPane();
    ASSERT_TRUE(pane->navigate(QString::fromStdString(in.dir.file("one"))));
    // The list fills after `navigate` returns, so selection is retried until the single file is
    // selected.
    ASSERT_TRUE(QTest::qWaitFor([&] {
        pane->selectAll();
        return pane->selectedCount() == 1;
    }, 10000));
    // Command states are refreshed from the new selection before the command runs.
    w->updateCommandStates();
    w->runCommand(Command::TextEditor);
    ASSERT_TRUE(waitForEditor(*w));
    EXPECT_EQ(w->editorPage()->memo()->document().allText(), "selected text");
    EXPECT_EQ(w->pageControl()->currentWidget()->objectName(), "TabSheetTE");
    EXPECT_EQ(w->editorPage()->session().openFolder(), in.dir.file("one"));
}

// Cancel at the save question keeps the window open, and the question names `Untitled` for a
// never-saved document. No then closes it without saving.
TEST(MainWindowEditor, CloseAsksAboutModifiedText) {
    Install in;
    testsupport::FakePrompts prompts;
    in.prompts = &prompts;
    auto w = in.startInConfig();
    w->show();
    w->editorPage()->memo()->insertText("unsaved");
    prompts.script(base::YesNoCancel::Cancel);
    EXPECT_FALSE(w->close());
    EXPECT_EQ(prompts.asked().back().text, "Text has been modified. Do you want to save?\r\nUntitled");
    prompts.script(base::YesNoCancel::No);
    EXPECT_TRUE(w->close());
}
