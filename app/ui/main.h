#pragma once
// The main window: file manager area on top, the six pages below, the bottom
// status bar. Creating it runs the whole start-up; closing it saves.
#include "app/core/languagefile.h"
#include "base/recentlist.h"
#include "app/core/settingsmodel.h"
#include "app/core/startup.h"
#include "base/commands.h"
#include "base/inifile.h"
#include "base/prompts.h"
#include "base/page.h"

#include <QMainWindow>
#include <functional>
#include <optional>
#include <memory>
#include <vector>

class QAction;
class TfrmBrowse;
class QLabel;
class QMenu;
class QMenuBar;
class QObject;
class QTabWidget;

namespace orvo::archive::ui {
class ArchiveCommands;
class ZipOptionsBar;
}
namespace editor::ui {
class EditorPage;
class TfrmScratchPad;
}
namespace search::ui { class FindFilePage; }
namespace launch::ui {
class FoldersPage;
class QuickLaunchPage;
}
namespace hex::ui { class HexViewerPage; }
namespace tools::ui { class FileTools; }
namespace panes {
class DriveBar;
class FavoritesBar;
class FileCommands;
class FileMaskBox;
class FilePane;
}
namespace app::ui {
class ActionRegistry;
class LaunchSplitter;
class MainToolbars;
class PaneToolHost;
class TrayMinimizer;
}

class TfrmMain : public QMainWindow {
    Q_OBJECT
public:
    // Without `prompts` the window asks through message boxes of its own.
    TfrmMain(app::Locations locations, app::CommandLine commandLine, QWidget* parent = nullptr,
             base::Prompts* prompts = nullptr);
    ~TfrmMain() override;

    const app::Locations& locations() const { return locations_; }
    bool isInitialising() const { return initialising_; }
    base::IniFile& settingsFile() { return ini_; }
    // The one way the window and its parts ask the user something.
    base::Prompts& prompts() const { return *prompts_; }
    base::RecentList& recentList(const std::string& section);
    app::ui::ActionRegistry& commands() const { return *commands_; }
    app::ui::MainToolbars& toolbars() const { return *toolbars_; }

    // Writes every setting and the file (nothing in read-only mode). Returns
    // false, after one warning box, when the file cannot be written, and
    // without one when it could not be read at start-up (said then).
    bool saveSettings();
    // The one folder browse dialog, created after this window; the save takes
    // its placement and options from it.
    void setBrowseDialog(TfrmBrowse* dialog);
    TfrmBrowse* browseDialog() const { return browse_; }
    // The scratch pad, created after the browse dialog; the editor's View menu shows it.
    void setScratchPad(editor::ui::TfrmScratchPad* pad) { scratchPad_ = pad; }
    editor::ui::EditorPage* editorPage() const { return editorPage_; }
    orvo::archive::ui::ArchiveCommands* archiveCommands() const { return archive_; }

    // Shows the window in the state the settings asked for.
    void showInRestoredState();
    // Enables every command from the current state (placeholders stay off).
    void updateCommandStates();
    // Runs a command as its menu entry, button or key would.
    void runCommand(base::Command id);

    QTabWidget* pageControl() const { return PageControl1; }
    panes::FilePane* primaryPane() const { return primary_; }
    panes::FilePane* extraPane() const { return extra_; }
    launch::ui::QuickLaunchPage* quickLaunchPage() const { return quickLaunch_; }
    launch::ui::FoldersPage* foldersPage() const { return folders_; }
    hex::ui::HexViewerPage* hexViewerPage() const { return hexViewer_; }
    app::ui::LaunchSplitter* launchSplitter() const { return LaunchSplitter; }

    // Launch splitter commands.
    void menuOpenCloseSplitterClick();
    void menuAutoHideClick();
    void menuFindFileClick();

protected:
    bool event(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    void buildLayout();
    void buildPages();
    void registerCommands();
    // The extra list's pop-up "New" entries, which are no window commands.
    void addExtraPaneNewEntries(tools::ui::FileTools& tools);
    void buildPanes();
    void registerPaneCommands();
    void buildArchiveCommands();
    void refillListMenu(QMenu* menu, const char* startSeparator, bool favorites);
    void applyPaneLook();
    void applyPaneSettings();
    void collectPaneSettings();
    void buildRecentListOrder();
    QString primaryFolder() const;
    std::optional<QString> browseForFolder(const QString& heading, const QString& startFolder);
    void createDataFolders();
    void restoreSettings();
    void applyReadOnlyRestrictions();
    void openCommandLinePaths();
    void collectSettings();
    app::SettingsModel::SaveContext saveContext() const;
    void showHint(const QString& text);
    // Every component the language file may name, in creation order.
    std::vector<QObject*> translatableComponents() const;
    void pageChanged();
    // The Text Editor page in front, the lower area open, the editor focused.
    void showEditorPage();
    // Which menu bar answers Alt+letter and Ctrl+L: the editor's while it is in use.
    void setEditorKeysActive(bool on);
    void launchSplitterChanged();

    app::Locations locations_;
    app::CommandLine commandLine_;
    std::unique_ptr<base::Prompts> ownPrompts_;
    base::Prompts* prompts_;
    std::unique_ptr<app::ui::PaneToolHost> toolHost_;
    base::IniFile ini_;
    app::LanguageFile language_;
    app::SettingsModel settings_;
    base::RecentList editorRecent_{"TEMRUList", 5, base::RecentList::Kind::Paths};
    base::RecentList browseRecent_{"BrowseMRUList", 12, base::RecentList::Kind::Paths};
    std::vector<base::RecentList*> recentLists_;  // all seven, in save order
    bool sevenZipFound_ = false;
    bool clipboardHasFiles_ = false;
    bool initialising_ = true;

    app::ui::ActionRegistry* commands_ = nullptr;
    QMenuBar* menuBar_ = nullptr;
    QMenuBar* editorMenuBar_ = nullptr;  // TEMenubar's
    editor::ui::EditorPage* editorPage_ = nullptr;
    editor::ui::TfrmScratchPad* scratchPad_ = nullptr;
    struct PlacedPage {
        std::unique_ptr<base::Page> page;
        QWidget* sheet;
    };
    std::vector<PlacedPage> pages_;  // in designed order
    QWidget* editorSheet_ = nullptr;
    QWidget* findFileSheet_ = nullptr;
    std::vector<QObject*> toolbarWidgets_;   // other modules' widgets on the window's toolbars
    orvo::archive::ui::ZipOptionsBar* zipOptions_ = nullptr;
    orvo::archive::ui::ArchiveCommands* archive_ = nullptr;
    app::ui::MainToolbars* toolbars_ = nullptr;
    QWidget* FMArea = nullptr;
    QWidget* PrimaryPaneHost = nullptr;
    app::ui::LaunchSplitter* LaunchSplitter = nullptr;
    QTabWidget* PageControl1 = nullptr;
    QLabel* StatusPanel0 = nullptr;
    app::ui::TrayMinimizer* tray_ = nullptr;
    TfrmBrowse* browse_ = nullptr;
    search::ui::FindFilePage* findFilePage_ = nullptr;
    launch::ui::QuickLaunchPage* quickLaunch_ = nullptr;
    launch::ui::FoldersPage* folders_ = nullptr;
    hex::ui::HexViewerPage* hexViewer_ = nullptr;
    panes::FilePane* primary_ = nullptr;
    panes::FilePane* extra_ = nullptr;
    panes::FavoritesBar* favorites_ = nullptr;
    panes::FileCommands* fileCommands_ = nullptr;
    panes::FileMaskBox* maskBox_ = nullptr;
    panes::DriveBar* drives_ = nullptr;
};
