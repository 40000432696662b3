// Every command of the list has its action and its work, and sits where the
// list puts it: menus in order, pop-up entries, toolbar buttons and keys,
// each of them running that command.
#include "app/ui/actionregistry.h"
#include "app/ui/main.h"
#include "base/commands.h"
#include "panes/ui/filepane.h"
#include "tests/app/ui/install.h"
#include "tests/support/commandprint.h"
#include "tests/support/qtprint.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <gtest/gtest.h>

#include <map>

using base::Command;
using base::CommandRow;
using base::MenuId;
using Kind = CommandRow::Kind;

namespace {

// Command rows hold UTF-8 C strings, which are converted here for comparison with Qt text.
QString q(const char* s) { return QString::fromUtf8(s); }

// Lists are compared by object name, so a failure prints readable names rather than pointers.
QStringList names(const QList<QAction*>& actions) {
    QStringList out;
    for (QAction* a : actions) out << a->objectName();
    return out;
}

// A hint's short part, before the first `|`, is the tooltip. The long part is everything after it,
// or the whole hint when there is no `|`: `Zip|Compresser` gives `Zip` and `Compresser`, and
// `a|b|c` gives the long part `b|c`.
QString shortHint(const char* hint) { return q(hint).section('|', 0, 0); }
QString longHint(const char* hint) { return q(hint).contains('|') ? q(hint).section('|', 1) : q(hint); }

class CommandPlacement : public ::testing::Test {
protected:
    // Every command from `allCommands` must be registered. Its placeholder state is recorded, its
    // work is replaced by a recorder, and its action is enabled, because Qt ignores `trigger()` on
    // a disabled action.
    void SetUp() override {
        window = in.startInConfig();
        // Every command's work is replaced by a recorder, so that each place
        // can be checked to run exactly its command.
        for (Command c : base::allCommands()) {
            EXPECT_TRUE(registry().isRegistered(c)) << base::commandInfo(c).objectName;
            // Read before `handle` installs the recorder, so that it describes the work the window
            // set up itself.
            wasPlaceholder[c] = registry().isPlaceholder(c);
            registry().handle(c, [this, c] { ran.push_back(c); });
            registry().action(c)->setEnabled(true);
        }
    }
    app::ui::ActionRegistry& registry() { return window->commands(); }
    // Runs `trigger` and reports which commands ran.
    std::vector<Command> running(const std::function<void()>& trigger) {
        ran.clear();
        trigger();
        return ran;
    }
    // Returns the registry's menu only when the list has a `Menu` row for `id`; otherwise it
    // returns null, so a menu the list lacks fails the caller's assertion.
    QMenu* menuNamed(MenuId id) {
        for (const CommandRow& r : base::commandRows())
            if (r.kind == Kind::Menu && r.menu == id) return registry().menu(id);
        return nullptr;
    }

    Install in;
    std::unique_ptr<TfrmMain> window;
    std::vector<Command> ran;
    std::map<Command, bool> wasPlaceholder;
};

}  // namespace

// Each action must match its row's name, caption, long hint, checkability and unique object name,
// and triggering it must record exactly its own command once.
TEST_F(CommandPlacement, EveryCommandHasItsActionAndWork) {
    for (Command c : base::allCommands()) {
        const CommandRow& row = base::commandInfo(c);
        SCOPED_TRACE(row.objectName);
        QAction* a = registry().action(c);
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->objectName(), row.objectName);
        EXPECT_EQ(window->findChild<QAction*>(row.objectName), a);
        EXPECT_EQ(a->text(), q(row.caption));
        EXPECT_EQ(a->statusTip(), longHint(row.hint));
        EXPECT_EQ(a->isCheckable(), row.checkable);
        EXPECT_EQ(running([&] { a->trigger(); }), std::vector<Command>{c});
    }
    // Only commands whose work is not built yet are placeholders.
    for (Command c : {Command::Exit, Command::SaveSettings, Command::Back, Command::Refresh, Command::FindFile,
                      Command::ViewList, Command::ToolbarDrive, Command::Font, Command::SwapPaths, Command::Zip,
                      Command::Unzip, Command::MakeExe, Command::UnPackWithout, Command::UnPackWith, Command::Cut,
                      Command::Copy, Command::Paste, Command::Delete, Command::CopyToFolder, Command::NewFolder,
                      Command::InvertSelection, Command::CopyNameAsText, Command::CopyPathAsText,
                      Command::OpenConsole, Command::EmptyRecycleBin, Command::MapNetworkDrive,
                      Command::DisconnectNetworkDrive, Command::Properties})
        EXPECT_FALSE(wasPlaceholder[c]) << base::commandInfo(c).objectName;
}

// Builds the expected contents of each menu in list order. A `Menu` row goes to one of the two
// menu bars or into its parent menu, except `Supplied` menus, which skip the title and placement
// checks. Commands with `MenuId::None` go in no menu, separators and entries are found by name,
// and buttons and keys are checked by the later tests.
TEST_F(CommandPlacement, MenusHoldTheirRowsInListOrder) {
    std::map<QMenu*, QList<QAction*>> expected;
    QList<QAction*> barMenus, editorBarMenus;
    for (const CommandRow& r : base::commandRows()) {
        SCOPED_TRACE(r.objectName);
        switch (r.kind) {
        case Kind::Menu: {
            QMenu* m = menuNamed(r.menu);
            ASSERT_NE(m, nullptr);
            EXPECT_EQ(m->objectName(), r.objectName);
            if (r.parent == MenuId::Supplied) break;
            EXPECT_EQ(m->title(), q(r.caption));
            if (r.parent == MenuId::FileManagerBar) barMenus << m->menuAction();
            else if (r.parent == MenuId::EditorBar) editorBarMenus << m->menuAction();
            else expected[registry().menu(r.parent)] << m->menuAction();
            break;
        }
        case Kind::Command:
            if (r.menu != MenuId::None) expected[registry().menu(r.menu)] << registry().action(r.command);
            break;
        case Kind::Separator: {
            auto* sep = window->findChild<QAction*>(r.objectName);
            ASSERT_NE(sep, nullptr);
            EXPECT_TRUE(sep->isSeparator());
            expected[registry().menu(r.menu)] << sep;
            break;
        }
        case Kind::Entry: {
            QMenu* m = registry().menu(r.menu);
            auto* entry = m->findChild<QAction*>(r.objectName);
            ASSERT_NE(entry, nullptr);
            EXPECT_EQ(entry->text(), q(r.caption));
            // An entry with an empty hint of its own shows its command's long hint.
            EXPECT_EQ(entry->statusTip(), longHint(*r.hint ? r.hint : base::commandInfo(r.command).hint));
            EXPECT_EQ(running([&] { entry->trigger(); }), std::vector<Command>{r.command});
            // Disabling the command must grey out the entry. The command is enabled again so later
            // triggers in this loop still record.
            registry().action(r.command)->setEnabled(false);
            EXPECT_FALSE(entry->isEnabled()) << "follows its command";
            registry().action(r.command)->setEnabled(true);
            expected[m] << entry;
            break;
        }
        case Kind::Button:
        case Kind::Key:
            break;
        }
    }
    auto* bar = window->findChild<QMenuBar*>("FMMenu");
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(names(bar->actions()), names(barMenus));
    auto* editorBar = window->findChild<QMenuBar*>("TEMenu");
    ASSERT_NE(editorBar, nullptr);
    EXPECT_EQ(names(editorBar->actions()), names(editorBarMenus));
    for (const auto& [menu, actions] : expected) {
        SCOPED_TRACE(menu->objectName().toStdString());
        QList<QAction*> shown = menu->actions();
        // For the primary pane's list pop-up, only the last `actions.size()` entries are compared.
        if (menu == window->primaryPane()->listPopupMenu()) {
            // The pane's own view entries come first; the list's rows follow them.
            ASSERT_GE(shown.size(), actions.size());
            shown = shown.mid(shown.size() - actions.size());
        }
        EXPECT_EQ(names(shown), names(actions));
    }
}

TEST_F(CommandPlacement, ToolbarButtonsRunTheirCommand) {
    for (const CommandRow& r : base::commandRows()) {
        if (r.kind != Kind::Button) continue;
        SCOPED_TRACE(r.objectName);
        // `r.toolbar` names the toolbar, and the button is then looked up by the row's object name
        // inside it, so a button placed on the wrong toolbar is not found.
        auto* toolbar = window->findChild<QToolBar*>(r.toolbar);
        ASSERT_NE(toolbar, nullptr);
        auto* button = toolbar->findChild<QToolButton*>(r.objectName);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->text(), q(r.caption));
        EXPECT_EQ(button->toolTip(), shortHint(r.hint));
        EXPECT_EQ(button->statusTip(), longHint(r.hint));
        QAction* a = registry().action(r.command);
        const bool checkedBefore = a->isChecked();
        EXPECT_EQ(running([&] { button->click(); }), std::vector<Command>{r.command});
        // A checkable command must flip exactly once per click, since two flips would leave
        // `checkedBefore` unchanged, and the button must show the same state.
        if (a->isCheckable()) {
            EXPECT_NE(a->isChecked(), checkedBefore) << "a check button toggles its command once";
            EXPECT_EQ(button->isChecked(), a->isChecked());
        }
        registry().action(r.command)->setEnabled(false);
        EXPECT_FALSE(button->isEnabled()) << "follows its command";
        registry().action(r.command)->setEnabled(true);
    }
}

TEST_F(CommandPlacement, WindowKeysRunTheirCommand) {
    // Key sequences reach the window's shortcuts only once it is shown and exposed.
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    for (const CommandRow& r : base::commandRows()) {
        if (r.kind != Kind::Key) continue;
        SCOPED_TRACE(r.caption);
        // A `Key` row keeps its key sequence in the caption, as portable text such as
        // `Ctrl+Alt+Z`.
        const QKeySequence keys(q(r.caption));
        QAction* a = registry().action(r.command);
        const bool checkedBefore = a->isChecked();
        EXPECT_EQ(running([&] { QTest::keySequence(window.get(), keys); }), std::vector<Command>{r.command});
        if (a->isCheckable()) EXPECT_NE(a->isChecked(), checkedBefore) << "a key toggles a check item once";
    }
}
