/*
 * These sheets adapt the Quick Launch and Folders pages to base::Page. Each builds its page,
 * pushes stored settings into it in restoreSettings, copies the page's state back in
 * collectSettings, and lists the objects that need translated texts. The settings are held by
 * reference, so the referenced settings objects must outlive the sheets.
 */
#include "launch/ui/launchsheets.h"

#include "launch/ui/launchtabset.h"
#include "launch/ui/shortcutlist.h"

#include <QMenu>
#include <QToolBar>
#include <QVBoxLayout>

namespace launch::ui {

// The window puts the widget on the page's sheet, which then owns it.
QuickLaunchSheet::QuickLaunchSheet(QuickLaunchPage::Context context, QuickLaunchSettings& settings, QWidget* topDock,
                                   QToolBar* toolbar)
    : settings_(settings), widget_(new QWidget), page_(new QuickLaunchPage(std::move(context), widget_)) {
    auto* layout = new QVBoxLayout(widget_);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The dock goes above the page, and stretch 1 gives the page all the remaining height.
    if (topDock) layout->addWidget(topDock);
    layout->addWidget(page_, 1);
    // The toolbar receives the page's own action objects, so buttons and page share their checked
    // and enabled state.
    if (toolbar) toolbar->addActions(page_->toolbarActions());
}

// The view options are applied before refresh, so the tabs are first read with the stored mode.
void QuickLaunchSheet::restoreSettings() {
    page_->setLargeIcons(settings_.largeIcon);
    page_->setSingleClickLaunch(settings_.useSingleClickLink);
    page_->refresh();
}

void QuickLaunchSheet::collectSettings() {
    settings_.largeIcon = page_->largeIcons();
    settings_.useSingleClickLink = page_->singleClickLaunch();
}

std::vector<QObject*> QuickLaunchSheet::translatableComponents() const {
    std::vector<QObject*> out{page_->list(), page_->tabSet(), page_->popupMenu(), page_->removeTabAction(),
                              page_->renameTabAction()};
    for (QAction* a : page_->toolbarActions()) out.push_back(a);
    return out;
}

// The page has no parent until the window places widget().
FoldersSheet::FoldersSheet(FoldersPage::Context context, FoldersPageSettings& settings)
    : settings_(settings), page_(new FoldersPage(std::move(context))) {}

void FoldersSheet::restoreSettings() {
    // The folder is opened before the view mode is set, so opening it after settings are applied
    // does not depend on any earlier open.
    page_->openFolder();
    page_->setLargeIcons(settings_.icons);
}

void FoldersSheet::collectSettings() { settings_.icons = page_->largeIcons(); }

std::vector<QObject*> FoldersSheet::translatableComponents() const {
    std::vector<QObject*> out{page_->list(), page_->popupMenu()};
    // The menu's actions are listed one by one as well as the menu, since each action carries its
    // own text.
    for (QAction* a : page_->popupMenu()->actions()) out.push_back(a);
    return out;
}

}  // namespace launch::ui
