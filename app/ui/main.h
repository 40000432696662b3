#pragma once
// The main window: file manager area on top, the six pages below, the bottom
// status bar. Creating it runs the whole start-up; closing it saves.
#include "app/core/recentlist.h"
#include "app/core/settingsmodel.h"
#include "app/core/startup.h"
#include "base/inifile.h"

#include <QMainWindow>
#include <functional>
#include <memory>
#include <vector>

class QAction;
class QLabel;
class QMenu;
class QTabWidget;

namespace app::ui {
class LaunchSplitter;
class TrayMinimizer;
}

class TfrmMain : public QMainWindow {
    Q_OBJECT
public:
    TfrmMain(app::Locations locations, app::CommandLine commandLine, QWidget* parent = nullptr);
    ~TfrmMain() override;

    const app::Locations& locations() const { return locations_; }
    bool isInitialising() const { return initialising_; }
    base::IniFile& settingsFile() { return ini_; }
    app::RecentList& recentList(const std::string& section);

    // Writes every setting and the file (nothing in read-only mode). Returns
    // false, after one warning box, when the file cannot be written.
    bool saveSettings();

    // Asked before closing; false keeps the program open (the editor's save
    // prompt plugs in here).
    std::function<bool()> closeQuery;

    // Shows the window in the state the settings asked for.
    void showInRestoredState();

    QTabWidget* pageControl() const { return PageControl1; }
    app::ui::LaunchSplitter* launchSplitter() const { return LaunchSplitter; }

public slots:
    void menuSaveSettingsClick();
    void menuExitClick();
    void menuMinimizeToTrayClick();

protected:
    bool event(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    void buildLayout();
    void buildMenus();
    void createDataFolders();
    void restoreSettings();
    void applyReadOnlyRestrictions();
    void openCommandLinePaths();
    void collectSettings();
    app::SettingsModel::SaveContext saveContext() const;
    void showHint(const QString& text);

    app::Locations locations_;
    app::CommandLine commandLine_;
    base::IniFile ini_;
    app::SettingsModel settings_;
    std::vector<std::unique_ptr<app::RecentList>> recentLists_;
    bool initialising_ = true;
    bool saveReported_ = false;

    QWidget* FMArea = nullptr;
    app::ui::LaunchSplitter* LaunchSplitter = nullptr;
    QTabWidget* PageControl1 = nullptr;
    QLabel* StatusPanel0 = nullptr;
    QAction* menuMinimizeToTray = nullptr;
    QAction* menuSaveSettings = nullptr;
    QAction* menuExit = nullptr;
    app::ui::TrayMinimizer* tray_ = nullptr;
};
