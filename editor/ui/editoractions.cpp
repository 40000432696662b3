/*
 * Builds one QAction for each editor command from kRows, then puts those same actions into the
 * menu bar and the pop-up menu, and links them to separate buttons on the toolbar, so enabling or
 * checking a command shows everywhere at once. Triggering an action runs the work registered with
 * handle for its command, which is looked up in work_ by the command's enum value. Until work is
 * registered, triggering does nothing. buildMenus must run before the menus can be reached through
 * menus(), recentMenu or setShortcutsActive.
 */
#include "editor/ui/editoractions.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QToolButton>

namespace editor::ui {
namespace {

using C = EditorCommand;

// Describes one action: its command, its object name, the menu caption (key names are padded in as
// plain text), a hint in "short|long" or plain form, and whether it carries a check mark.
struct Row {
    C command;
    const char* name;
    const char* caption;
    const char* hint;
    bool checkable;
};

// Holds exactly one row for each command before Count, so action() returns a real action for every
// command except Count.
const Row kRows[] = {
    {C::New, "New1", "&New                      Ctrl+N", "Start a new editing session.", false},
    {C::Open, "Open1", "&Open...                Ctrl+O", "Open a file from disk for editing.", false},
    {C::InsertFile, "InsertFile1", "Inser&t File...         Ctrl+R", "Open a file from disk and insert to the caret position.", false},
    {C::Save, "Save1", "&Save                     Ctrl+S", "Save the current work to disk.", false},
    {C::SaveAs, "SaveAs1", "Save &As...", "Save the current work to disk with a new name.", false},
    {C::AddToZip, "menuAddtoZip1", "Add to Zip File...", "Add this file to an existing archive or create an archive and add this file.", false},
    {C::Print, "Print1", "Print...", "", false},
    {C::Cut, "Cut1", "Cu&t                           Ctrl+X", "Cut the selected text to the clipboard.", false},
    {C::Copy, "Copy1", "&Copy                        Ctrl+C", "Copy the selected text to the clipboard.", false},
    {C::Paste, "Paste1", "&Paste                       Ctrl+V", "Paste the clipboard contents to current caret position.", false},
    {C::Delete, "Delete1", "&Delete                      Del", "Deletes all the selected text.", false},
    {C::UpperCase, "UpperCase1", "Upper Case", "Converts the selected text to upper case.", false},
    {C::LowerCase, "LowerCase1", "Lower Case", "Converts the selected text to lower case.", false},
    {C::InsertDate, "InsertDate1", "Insert Date", "Insert the current date to the caret position.", false},
    {C::InsertTime, "InsertTime1", "Insert Time", "Insert the current time to the caret position.", false},
    {C::InsertDateTime, "InsertDateTime1", "Insert Date/Time", "Insert the current date/time to the caret position.", false},
    {C::SelectAll, "SelectAll1", "Select All                 Ctrl+A", "Selects all the text of current work.", false},
    {C::WordWrap, "WordWrap1", "&Word Wrap             Ctrl+W", "Toggles wordwrap for the editor.", true},
    {C::Undo, "Undo1", "&Undo", "Undo the last modification of current work.", false},
    {C::Redo, "Redo1", "&Redo", "Redo|Redo the last undo of current work.", false},
    {C::Find, "Find1", "&Find...           Ctrl+F", "Find word(s) in the current work.", false},
    {C::FindNext, "FindNext1", "Find Ne&xt       F3", "Find the next match of the previous search.", false},
    {C::ScratchPad, "ScratchPad1", "Scratch Pad", "Shows the Scratch Pad work area.", false},
    {C::LineNumbers, "LineNumbers1", "&Line Numbers", "Toggles lines display to the left of work area.", true},
    {C::GutterColor, "GutterColor1", "Gutter Color...", "Allows you to change the gutter color.", false},
    {C::GutterFontColor, "GutterFontColor1", "Gutter Font Color...", "Allows you to change the gutter font color.", false},
    {C::EditorFont, "EditorFont1", "Editor Font...", "Allows you to change the Editor font.", false},
    {C::EditorColor, "EditorColor1", "Editor Color...", "Allows you to change the Editor background color.", false},
    {C::EditorFontColor, "EditorFontColor1", "Editor Font Color...", "Allows you to change the Editor font color.", false},
};

// One menu: its name, title and entries (Count marks a separator).
struct MenuRows {
    const char* name;
    const char* title;
    std::vector<C> entries;
};

// Count is never a valid index into actions_, so it can serve as the separator mark in the menu,
// button and pop-up lists. Each loop tests for it before calling action().
constexpr C kSep = C::Count;

// The order here matches menus_. That makes menus_[0] the File menu, which later gets the Recent
// sub-menu, and lets setShortcutsActive find each menu's original title by the same index.
const MenuRows kMenus[] = {
    {"TEFile1", "&File", {C::New, C::Open, C::InsertFile, kSep, C::Save, C::SaveAs, kSep, C::AddToZip, kSep, C::Print, kSep}},
    {"TEEdit1", "&Edit", {C::Cut, C::Copy, C::Paste, kSep, C::Delete, kSep, C::UpperCase, C::LowerCase, kSep,
                          C::InsertDate, C::InsertTime, C::InsertDateTime, kSep, C::SelectAll, C::WordWrap, kSep,
                          C::Undo, C::Redo}},
    {"TESearch1", "&Search", {C::Find, C::FindNext}},
    {"TEView1", "&View", {C::ScratchPad, kSep, C::LineNumbers, kSep, C::GutterColor, C::GutterFontColor, kSep,
                          C::EditorFont, C::EditorColor, C::EditorFontColor}},
};

// Gives a toolbar button its own object name and a "short|long" hint. The enabled state, the check
// mark and the work still come from the command's action.
struct ButtonRow {
    C command;
    const char* name;
    const char* hint;
};

const ButtonRow kButtons[] = {
    {C::New, "sbtnNew", "New|Start a new editing session."},
    {C::Open, "sbtnOpen", "Open|Open a file from disk for editing."},
    {C::InsertFile, "sbtnInsertFile", "Insert File|Open a file from disk and insert to the current caret position."},
    {kSep, "", ""},
    {C::Save, "sbtnSave", "Save|Save the current work to disk."},
    {C::SaveAs, "sbtnSaveAs", "Save As|Save the current work to disk with a new name."},
    {kSep, "", ""},
    {C::Cut, "sbtnCut", "Cut|Cut the selected text to the clipboard."},
    {C::Copy, "sbtnCopy", "Copy|Copy the selected text to the clipboard."},
    {C::Paste, "sbtnPaste", "Paste|Paste the clipboard contents to current caret position."},
    {kSep, "", ""},
    {C::Delete, "sbtnDelete", "Delete|Deletes all the selected text."},
    {kSep, "", ""},
    {C::SelectAll, "sbtnSelectAll", "Select All|Selects all the text of current work."},
    {C::WordWrap, "sbtnWordWrap", "Wordwrap|Toggles wordwrap for the editor."},
    {kSep, "", ""},
    {C::Undo, "sbtnUndo", "Undo|Undo the last modification of current work."},
    {C::Redo, "sbtnRedo", "Redo|Redo the last undo of current work."},
    {kSep, "", ""},
    {C::Find, "sbtnFind", "Find|Find word(s) in the current work."},
    {C::FindNext, "sbtnFindNext", "Find Next|Find the next match of the previous search."},
};

const C kPopup[] = {C::Cut, C::Copy, C::Paste, kSep, C::Delete, kSep, C::UpperCase, C::LowerCase, kSep,
                    C::InsertDate, C::InsertTime, C::InsertDateTime, kSep, C::SelectAll, C::WordWrap, kSep,
                    C::Undo, C::Redo};

// "short|long": the short text is the tooltip, the long one the status text.
void setHint(QAction* a, const QString& hint) {
    // With no bar, both tips get the whole hint. For "Redo|Redo the last undo of current work."
    // the tooltip is "Redo" and the status text is the rest. An empty hint leaves both tips empty.
    const qsizetype bar = hint.indexOf(QLatin1Char('|'));
    a->setToolTip(bar < 0 ? hint : hint.left(bar));
    a->setStatusTip(bar < 0 ? hint : hint.mid(bar + 1));
}

QString q(const char* s) { return QString::fromUtf8(s); }

}  // namespace

EditorActions::EditorActions(QWidget* owner) : QObject(owner), owner_(owner) {
    // Each action is parented to the owner widget, and this object is also the owner's child, so
    // both live as long as the owner does.
    for (const Row& r : kRows) {
        auto* a = new QAction(q(r.caption), owner);
        a->setObjectName(q(r.name));
        a->setCheckable(r.checkable);
        setHint(a, q(r.hint));
        const C c = r.command;
        // The command is captured by value and its work is looked up only when triggered. So work
        // registered after construction, or replaced later, is the work that runs. An empty slot
        // makes the click do nothing.
        connect(a, &QAction::triggered, this, [this, c] {
            if (work_[std::size_t(c)]) work_[std::size_t(c)]();
        });
        actions_[std::size_t(c)] = a;
    }
    // The one menu entry with a key of its own.
    QAction* lines = action(C::LineNumbers);
    lines->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_L));
    lines->setShortcutContext(Qt::WindowShortcut);
    lines->setShortcutVisibleInContextMenu(true);
    // Adding the action to the owner keeps its Ctrl+L key working inside the owner's window even
    // while no menu holding the action is open.
    owner->addAction(lines);
    // Save, Undo and Add to Zip start greyed until setEnabled turns them on. Line numbers start
    // checked.
    action(C::Save)->setEnabled(false);
    action(C::Undo)->setEnabled(false);
    action(C::AddToZip)->setEnabled(false);
    setChecked(C::LineNumbers, true);
}

void EditorActions::handle(EditorCommand c, std::function<void()> work) { work_[std::size_t(c)] = std::move(work); }
void EditorActions::setEnabled(EditorCommand c, bool on) { action(c)->setEnabled(on); }
bool EditorActions::isChecked(EditorCommand c) const { return action(c)->isChecked(); }

// Only triggered runs the work, so setting the mark runs nothing.
void EditorActions::setChecked(EditorCommand c, bool on) { action(c)->setChecked(on); }

void EditorActions::buildMenus(QMenuBar* bar) {
    bar->setObjectName(QStringLiteral("TEMenubar"));
    for (std::size_t m = 0; m < std::size(kMenus); ++m) {
        QMenu* menu = bar->addMenu(q(kMenus[m].title));
        menu->setObjectName(q(kMenus[m].name));
        // Every menu on the bar emits menuAboutToShow just before it opens, so the owner can
        // refresh which commands are enabled.
        connect(menu, &QMenu::aboutToShow, this, &EditorActions::menuAboutToShow);
        for (C c : kMenus[m].entries) {
            if (c == kSep) menu->addSeparator();
            else menu->addAction(action(c));
        }
        menus_[m] = menu;
    }
    // The Recent sub-menu is appended after the File menu's trailing separator and starts empty.
    // Filling it is left to whoever takes recentMenu().
    recent_ = menus_[0]->addMenu(QStringLiteral("Recent"));
    recent_->setObjectName(QStringLiteral("TEMRUList"));
}

// Buttons are used instead of the actions themselves so that each one gets its sbtn name and its
// own hint. The action still decides the enabled state, the check mark and the work.
void EditorActions::fillToolbar(QToolBar* toolbar) {
    for (const ButtonRow& b : kButtons) {
        if (b.command == kSep) {
            toolbar->addSeparator();
            continue;
        }
        // A button of its own (name and hint), standing for the command's action.
        auto* button = new QToolButton(toolbar);
        button->setObjectName(q(b.name));
        QAction* a = action(b.command);
        button->setCheckable(a->isCheckable());
        // Copies the action's enabled state, and its check mark if it is checkable, onto the
        // button. It runs once here and again on every QAction::changed, so the button follows
        // later setEnabled and setChecked calls.
        const auto follow = [button, a] {
            button->setEnabled(a->isEnabled());
            if (a->isCheckable()) button->setChecked(a->isChecked());
        };
        follow();
        connect(a, &QAction::changed, button, follow);
        // A click triggers the action, which runs the registered work just as the menu entry does.
        // For Word Wrap, triggering also flips the action's check mark, and follow then copies it
        // back to the button.
        connect(button, &QToolButton::clicked, a, [a] { a->trigger(); });
        const QString hint = q(b.hint);
        // Every kButtons hint has a bar. For "Save|Save the current work to disk." the button text
        // and tooltip are "Save", and the status text is the long part.
        const qsizetype bar = hint.indexOf(QLatin1Char('|'));
        button->setText(hint.left(bar));
        button->setToolTip(hint.left(bar));
        button->setStatusTip(hint.mid(bar + 1));
        button->setToolButtonStyle(Qt::ToolButtonTextOnly);
        toolbar->addWidget(button);
    }
}

void EditorActions::fillPopup(QMenu* popup) {
    popup->setObjectName(QStringLiteral("Memo1PopupMenu"));
    // Connected like the bar's menus, so opening the pop-up also emits menuAboutToShow.
    connect(popup, &QMenu::aboutToShow, this, &EditorActions::menuAboutToShow);
    for (C c : kPopup) {
        if (c == kSep) popup->addSeparator();
        else popup->addAction(action(c));
    }
}

void EditorActions::setShortcutsActive(bool on) {
    if (shortcutsActive_ == on) return;
    shortcutsActive_ = on;
    for (std::size_t m = 0; m < menus_.size(); ++m) {
        if (!menus_[m]) continue;
        QString title = q(kMenus[m].title);
        // Titles are rebuilt from the table each time. Turning shortcuts off turns "&File" into
        // "File", which drops the Alt+F mnemonic; turning them back on restores "&File". Menus not
        // yet built are skipped.
        if (!on) title.remove(QLatin1Char('&'));
        menus_[m]->setTitle(title);
    }
    // An empty key sequence switches Ctrl+L off while shortcuts are inactive.
    action(C::LineNumbers)->setShortcut(on ? QKeySequence(Qt::CTRL | Qt::Key_L) : QKeySequence());
}

}  // namespace editor::ui
