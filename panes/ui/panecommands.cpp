/*
 * Wires the window's command registry to the two file panes, the favourites bar and a FileCommands
 * object. Navigation, favourite and file commands act on the primary pane only, while the View
 * toggles and view styles are applied to both panes from the registry's check state.
 * registerCommands creates the FileCommands and also appends Paste, New Folder and Properties
 * entries to the extra pane's pop-up. applyViewOptions pushes every toggle's check state to both
 * panes at once. syncViewStyleChecks keeps the four style commands' check marks matching the
 * primary pane.
 */
#include "panes/ui/panecommands.h"

#include "panes/ui/favoritesbar.h"
#include "panes/ui/fileclipboard.h"
#include "panes/ui/filecommands.h"
#include "panes/ui/filepane.h"

#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMenu>

namespace panes {

using base::Command;

namespace {

// Check items of the View menu, each applied to both panes.
struct PaneToggle {
    // Pairs a checkable window command with the FilePane setter that receives its checked state.
    Command command;
    void (FilePane::*set)(bool);
};
// Every entry is applied to both panes, by the handlers in registerCommands and again by
// applyViewOptions.
constexpr PaneToggle kPaneToggles[] = {
    {Command::PathBar, &FilePane::setPathBarVisible},
    {Command::ShowSelectedSize, &FilePane::setShowSelectedSize},
    {Command::RealFileSize, &FilePane::setShowRealSize},
    {Command::FolderSize, &FilePane::setShowFolderSize},
    {Command::ShowFolders, &FilePane::setShowFolders},
    {Command::Gridlines, &FilePane::setGridLines},
    {Command::FileInfo, &FilePane::setShowFileInfo},
    {Command::StatusBar, &FilePane::setStatusBarVisible},
    {Command::RowSelect, &FilePane::setRowSelect},
    {Command::ExpandOnSelect, &FilePane::setExpandOnSelect},
    {Command::HiddenSystem, &FilePane::setShowHidden},
};

// In view-style order: 0 large icons, 1 small icons, 2 list, 3 details.
constexpr Command kViewStyles[] = {Command::ViewLargeIcons, Command::ViewSmallIcons, Command::ViewList,
                                   Command::ViewDetails};

// Index i holds the command for favourite i + 1, so the handler passes i + 1 to openFavorite; for
// example, Favorite3 sits at index 2 and opens favourite 3.
constexpr Command kFavorites[] = {Command::Favorite1, Command::Favorite2, Command::Favorite3, Command::Favorite4,
                                  Command::Favorite5};

// The extra list's pop-up: Paste, New > Folder... and Properties... act on its own folder.
void addExtraPopupEntries(FilePane& extra, FileCommands& files) {
    // The entries are appended after whatever the pane's own pop-up already holds, behind a
    // separator.
    QMenu* popup = extra.listPopupMenu();
    popup->addSeparator();
    QMenu* fresh = popup->addMenu(QStringLiteral("New"));
    fresh->setObjectName(QStringLiteral("puNew2"));
    fresh->addAction(QStringLiteral("Folder..."), &files, [&files, &extra] { files.newFolder(extra); })
        ->setObjectName(QStringLiteral("puNewFolder2"));
    QAction* paste = popup->addAction(QStringLiteral("Paste                  Ctrl+V"), &files,
                                      [&files, &extra] { files.paste(extra); });
    paste->setObjectName(QStringLiteral("puPaste2"));
    popup->addAction(QStringLiteral("Properties..."), &files, [&files, &extra] { files.properties(extra); })
        ->setObjectName(QStringLiteral("puProperties2"));
    // Checked each time the pop-up opens. Paste is enabled only when the pane's folder is an
    // existing directory and the clipboard holds files. The action is the context object, so the
    // connection ends when the action is deleted.
    QObject::connect(popup, &QMenu::aboutToShow, paste, [paste, &extra] {
        paste->setEnabled(QFileInfo(extra.currentFolder()).isDir() &&
                          filesOnClipboard(QGuiApplication::clipboard()->mimeData()).has_value());
    });
}

}  // namespace

// The handlers capture the panes, the favourites bar and the registry by reference, so all of them
// must outlive every registered handler.
FileCommands* registerCommands(base::CommandRegistry& registry, const PaneCommandContext& context,
                               const FileCommandContext& fileContext) {
    FilePane& primary = context.primary;
    FilePane& extra = context.extra;
    registry.handle(Command::Back, [&primary] { primary.back(); });
    registry.handle(Command::Forward, [&primary] { primary.forward(); });
    registry.handle(Command::UpOneLevel, [&primary] { primary.up(); });
    registry.handle(Command::Refresh, [&primary] { primary.refresh(); });
    registry.handle(Command::CollapseAll, [&primary] { primary.collapseAll(); });
    registry.handle(Command::SelectAll, [&primary] { primary.selectAll(); });
    registry.handle(Command::SwapPaths, [&primary, &extra] { FilePane::swapPaths(primary, extra); });
    registry.handle(Command::AddFavorite, [&primary] { primary.addCurrentToFavorites(); });
    registry.handle(Command::RemoveFavorite, [&primary] { primary.removeCurrentFromFavorites(); });
    registry.handle(Command::ClearFavorites, [&primary] { primary.favorites().clear(); });
    registry.handle(Command::ClearRecentFolders, [&primary] { primary.recentFolders().clear(); });
    for (int i = 0; i < 5; ++i) {
        FavoritesBar& bar = context.favorites;
        registry.handle(kFavorites[i], [&bar, i] { bar.openFavorite(i + 1); });
    }
    for (const PaneToggle& t : kPaneToggles) {
        // The new state is read from the registry rather than flipped, so both panes end up with
        // the same value even if they differed before.
        registry.handle(t.command, [&registry, &primary, &extra, t] {
            const bool on = registry.isChecked(t.command);
            (primary.*t.set)(on);
            (extra.*t.set)(on);
        });
    }
    // The loop index is the pane's style number: for example, style 3 selects ViewDetails. Both
    // panes are set first, then the checks are synced from the primary pane.
    for (int style = 0; style < 4; ++style) {
        registry.handle(kViewStyles[style], [&registry, &primary, &extra, style] {
            primary.setViewStyle(style);
            extra.setViewStyle(style);
            syncViewStyleChecks(registry, primary);
        });
    }
    // A style chosen in a pane's own pop-up moves the check marks too.
    for (FilePane* pane : {&primary, &extra})
        QObject::connect(pane, &FilePane::viewStyleChosen, pane,
                         [&registry, &primary] { syncViewStyleChecks(registry, primary); });

    // The FileCommands is returned to the caller. Its handlers keep the raw pointer, so it must
    // outlive the registry's handlers.
    auto* files = new FileCommands(primary, extra, fileContext.prompts, fileContext.window);
    files->setFolderAsker(fileContext.folderAsker);
    registry.handle(Command::Cut, [files, &primary] { files->cut(primary); });
    registry.handle(Command::Copy, [files, &primary] { files->copy(primary); });
    registry.handle(Command::Paste, [files, &primary] { files->paste(primary); });
    // Shift held with the menu entry or button deletes for good, as Shift+Delete does.
    registry.handle(Command::Delete, [files, &primary] {
        // The Shift state is read when the command runs, so the same command either deletes
        // normally or deletes for good.
        files->deleteSelection(primary, QGuiApplication::keyboardModifiers() & Qt::ShiftModifier);
    });
    registry.handle(Command::CopyToFolder, [files] { files->copyToFolder(); });
    registry.handle(Command::NewFolder, [files, &primary] { files->newFolder(primary); });
    registry.handle(Command::InvertSelection, [&primary] { primary.invertSelection(); });
    registry.handle(Command::CopyNameAsText, [files] { files->copyNameAsText(); });
    registry.handle(Command::CopyPathAsText, [files] { files->copyPathAsText(); });
    registry.handle(Command::OpenConsole, [files] { files->openConsole(); });
    registry.handle(Command::EmptyRecycleBin, [files] { files->emptyRecycleBin(); });
    registry.handle(Command::MapNetworkDrive, [files] { files->mapNetworkDrive(); });
    registry.handle(Command::DisconnectNetworkDrive, [files] { files->disconnectNetworkDrive(); });
    registry.handle(Command::Properties, [files, &primary] { files->properties(primary); });
    addExtraPopupEntries(extra, *files);
    return files;
}

// Runs the same loop as the toggle handlers, but for every toggle in one pass.
void applyViewOptions(base::CommandRegistry& registry, const PaneCommandContext& context) {
    for (const PaneToggle& t : kPaneToggles) {
        const bool on = registry.isChecked(t.command);
        (context.primary.*t.set)(on);
        (context.extra.*t.set)(on);
    }
}

// Only the primary pane decides the marks: if its style is 1, only ViewSmallIcons ends up checked.
void syncViewStyleChecks(base::CommandRegistry& registry, const FilePane& primary) {
    for (int style = 0; style < 4; ++style) registry.setChecked(kViewStyles[style], primary.viewStyle() == style);
}

// Both Delete and DeleteForGood map to Command::Delete, whose handler chooses between the two by
// the Shift state. ShellMenu falls through to nullopt.
std::optional<Command> commandFor(PaneCommand c) {
    using P = PaneCommand;
    switch (c) {
    case P::TextEditor: return Command::TextEditor;
    case P::Zip: return Command::Zip;
    case P::Unzip: return Command::Unzip;
    case P::MakeExe: return Command::MakeExe;
    case P::DateTime: return Command::SetFileDateTime;
    case P::NewFolder: return Command::NewFolder;
    case P::CopyToFolder: return Command::CopyToFolder;
    case P::Delete: return Command::Delete;
    case P::Cut: return Command::Cut;
    case P::Copy: return Command::Copy;
    case P::Paste: return Command::Paste;
    case P::Properties: return Command::Properties;
    case P::DeleteForGood: return Command::Delete;
    case P::ShellMenu: break;
    }
    return std::nullopt;
}

}  // namespace panes
