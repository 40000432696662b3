// The contents of the lower pages and how they reach the rest of the window.
#include "app/ui/main.h"
#include "panes/ui/filepane.h"
#include "search/ui/findfilepage.h"
#include "tools/core/browsefolder.h"
#include "tools/ui/folderbrowse.h"

#include <QCheckBox>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

QVBoxLayout* pageLayout(QTabWidget* pages, const char* name) {
    return static_cast<QVBoxLayout*>(pages->findChild<QWidget*>(name)->layout());
}

}  // namespace

void TfrmMain::buildPages() {
    search::ui::FindFilePage::Hooks hooks;
    hooks.currentPrimaryFolder = [this] { return primaryFolder(); };
    hooks.showInPrimaryPane = [this](const QString& folder, const QString&) { primary_->navigate(folder); };
    hooks.browseForLocation = [this](const QString& start) {
        return browseForFolder(search::ui::FindFilePage::kBrowseHeading, start);
    };
    hooks.prompts = prompts_;
    findFilePage_ = new search::ui::FindFilePage(hooks, PageControl1);
    pageLayout(PageControl1, "TabSheetFindFile")->addWidget(findFilePage_);
}

QString TfrmMain::primaryFolder() const { return primary_ ? primary_->currentFolder() : QString(); }

std::optional<QString> TfrmMain::browseForFolder(const QString& heading, const QString& startFolder) {
    if (!browse_) return std::nullopt;
    const bool followWasVisible = browse_->followUnzipVisible();
    browse_->setInfoText(heading);
    browse_->setFollowUnzipVisible(false);
    if (!startFolder.isEmpty()) browse_->selectFolder(startFolder);
    const int result = browse_->exec();
    browse_->setInfoText(search::ui::FindFilePage::kBrowseDefaultHeading);
    browse_->setFollowUnzipVisible(followWasVisible);
    if (result == tools::browse::kResultCancel) return std::nullopt;
    return browse_->chosenFolder();
}
