#pragma once
// TfrmBrowse: the program's own "Browse for Folder" dialog. One instance
// lives for the whole run; a command that needs a target folder asks it with
// a request (heading, OK caption, which options show) and gets the chosen
// folder and options back, or nothing when the user cancelled. The dialog
// applies the request for that showing and puts itself back afterwards.
//
// It reads its "BrowseFolder" keys, its recent folders and its toolbar
// section from the settings file itself when it is created, and writes its
// toolbar section back when it is destroyed (never in read-only mode). The
// recent list belongs to the main window, which saves it with the other lists.
#include "tools/core/browsefolder.h"
#include "tools/core/browserequest.h"
#include "tools/core/browsestate.h"
#include "base/toolbarplacement.h"

#include <QDialog>
#include <string>

class QAction;
class QCheckBox;
class QLabel;
class QMenu;
class QPushButton;
class QSplitter;
class QStatusBar;
class QToolBar;
class QTreeView;
namespace base { class Prompts; }

namespace tools::ui {
class ComputerFolderModel;
class PathLabel;
class RecentFolderList;
}  // namespace tools::ui

class TfrmBrowse : public QDialog, public tools::browse::FolderAsker {
    Q_OBJECT
public:
    // `recent` must outlive every showing of the dialog; it is not touched on
    // destruction. Failures (New Folder) are reported through `prompts`.
    TfrmBrowse(const std::string& settingsFile, bool readOnly, base::RecentList& recent, base::Prompts& prompts,
               QWidget* parent = nullptr);
    ~TfrmBrowse() override;

    // Shows the dialog modally for one request.
    std::optional<tools::browse::BrowseResult> ask(const tools::browse::BrowseRequest& request) override;

    // The state the last showing left. The chosen folder is the path label's
    // text: the selected folder, or the recent folder clicked last.
    QString chosenFolder() const;
    QString selectedFolder() const;
    bool followUnzip() const;
    bool useArchiveName() const;

    // Placement, tree height and options as the main window's save writes them.
    tools::browse::FolderSettings folderSettings() const;

    // Options that follow the file panes.
    void setShowHidden(bool show);
    void setGridLines(bool on);  // applied each time the dialog is shown
    void setRowColor(const QColor& color);
    void setSystemDriveRoot(const QString& root);

    // Selects an existing folder in the tree; false when there is no such folder.
    bool selectFolder(const QString& path);
    tools::ui::ComputerFolderModel* folderModel() const { return model_; }
    const tools::browse::BrowseState& browseState() const { return state_; }

public slots:
    void reject() override;

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void moveEvent(QMoveEvent* event) override;

private:
    // The controls, under the names the settings and the tests know them by.
    QLabel* lblInfo;
    tools::ui::PathLabel* lblBrowsePath;
    QSplitter* BrowseSplitter;
    QTreeView* ShellTreeBrowse;
    tools::ui::RecentFolderList* BrowseListBox;
    QWidget* BrowseDock;
    QToolBar* BrowseToolbar;
    QAction* sbtnNewFolder;
    QAction* sbtnClearRecentFolders;
    QCheckBox* cbxRecentFolders;
    QCheckBox* cbxUseArchiveName;
    QCheckBox* cbxFollowUnzip;
    QPushButton* btnMove;
    QPushButton* btnOK;
    QPushButton* btnCancel;
    QStatusBar* BrowseStatusBar;
    QMenu* BrowseListPopup;
    QAction* puRemove;
    QAction* puClearList;

    // What a request adjusts for one showing.
    void setInfoText(const QString& text);
    void setOkCaption(const QString& caption);
    void setMoveVisible(bool visible);
    // The check box sits on the toolbar, whose items are shown and hidden as a whole.
    void setFollowUnzipVisible(bool visible);
    bool followUnzipVisible() const;

    void buildLayout();
    void buildToolbar();
    void buildPopup();
    void readSettings();
    void saveToolbarLayout();

    void FormShow();
    void ShellTreeBrowseChange(const QModelIndex& current);
    void BrowseListBoxPick();
    void btnOKClick();
    void btnMoveClick();
    void sbtnNewFolderClick();
    void sbtnClearRecentFoldersClick();
    void puRemoveClick();
    void BrowseListBoxContextPopup(const QPoint& pos);
    void FormKeyUpF6();
    void folderRenamed(const QString& folder, const QString& oldName, const QString& newName);

    void confirm(int result);
    void rebuildRows();
    void showChosenPath();
    void collapseToSystemRoot();

    std::string settingsFile_;
    bool readOnly_;
    base::Prompts& prompts_;
    tools::browse::BrowseState state_;
    base::ToolbarPlacement toolbarLayout_;
    tools::ui::ComputerFolderModel* model_ = nullptr;
    QAction* useArchiveNameItem_ = nullptr;
    QAction* followUnzipItem_ = nullptr;
    QString systemDriveRoot_ = QStringLiteral("/");
    bool gridLines_ = false;
    int pendingTreeHeight_ = tools::browse::kDesignedTreeHeight;
    bool shownOnce_ = false;
    bool snapping_ = false;
    // Keep the selected folder in view while its surroundings are still loading.
    bool followSelection_ = false;
};
