#pragma once
// The Quick Launch and Folders pages as pages of the main window, with the
// settings they keep.
#include "base/page.h"
#include "launch/core/launchsettings.h"
#include "launch/ui/folderspage.h"
#include "launch/ui/quicklaunchpage.h"

class QToolBar;

namespace launch::ui {

class QuickLaunchSheet : public base::Page {
public:
    // `topDock` (the dock of the Quick Launch toolbar) stands above the list;
    // `toolbar` receives the page's buttons.
    QuickLaunchSheet(QuickLaunchPage::Context context, QuickLaunchSettings& settings, QWidget* topDock,
                     QToolBar* toolbar);
    QuickLaunchPage& page() const { return *page_; }

    const char* name() const override { return "TabSheetQL"; }
    const char* caption() const override { return "Quick Launch"; }
    QWidget* widget() override { return widget_; }
    // Also reads the tabs: the data folders exist by the time settings are applied.
    void restoreSettings() override;
    void collectSettings() override;
    std::vector<QObject*> translatableComponents() const override;

private:
    QuickLaunchSettings& settings_;
    QWidget* widget_;
    QuickLaunchPage* page_;
};

class FoldersSheet : public base::Page {
public:
    FoldersSheet(FoldersPage::Context context, FoldersPageSettings& settings);
    FoldersPage& page() const { return *page_; }

    const char* name() const override { return "TabSheetFolders"; }
    const char* caption() const override { return "Folders"; }
    QWidget* widget() override { return page_; }
    void restoreSettings() override;
    void collectSettings() override;
    std::vector<QObject*> translatableComponents() const override;

private:
    FoldersPageSettings& settings_;
    FoldersPage* page_;
};

}  // namespace launch::ui
