// The pages of the lower area: each module's page on its sheet, in the
// designed order, and how they reach the rest of the window.
#include "app/ui/main.h"
#include "app/ui/maintoolbars.h"
#include "app/ui/dockarea.h"
#include "app/ui/launchsplitter.h"
#include "app/ui/reservedpage.h"
#include "app/ui/storedcolor.h"
#include "editor/ui/editorsheet.h"
#include "editor/ui/scratchpad.h"
#include "panes/ui/extrapanepage.h"
#include "panes/ui/filepane.h"
#include "search/ui/findfilesheet.h"
#include "tools/ui/folderbrowse.h"

#include <QScrollArea>
#include <QTabWidget>
#include <QVBoxLayout>

void TfrmMain::buildPages() {
    search::ui::FindFilePage::Hooks hooks;
    hooks.currentPrimaryFolder = [this] { return primaryFolder(); };
    hooks.showInPrimaryPane = [this](const QString& folder, const QString&) { primary_->navigate(folder); };
    hooks.browseForLocation = [this](const QString& start) {
        return browseForFolder(search::ui::FindFilePage::kBrowseHeading, start);
    };
    hooks.prompts = prompts_;
    auto findFile = std::make_unique<search::ui::FindFileSheet>(hooks, settings_.findFile);
    findFilePage_ = &findFile->page();
    editor::ui::EditorPage::Hooks editorHooks;
    editorHooks.primaryFolder = [this] { return primaryFolder(); };
    editorHooks.showPage = [this] { showEditorPage(); };
    editorHooks.showScratchPad = [this] {
        if (scratchPad_) scratchPad_->showPad();
    };
    editorHooks.colorOf = [this](base::StoredColor c) { return app::ui::toQColor(c, palette()); };
    auto textEditor = std::make_unique<editor::ui::EditorSheet>(editor::ui::EditorSheet::Context{
        *prompts_, editorRecent_, settings_.textEditor, std::move(editorHooks), toolbars_->dock("TETopDock"),
        toolbars_->dock("TEBottomDock"), [this] {
            std::vector<std::string> paths;
            for (const QString& p : primary_->selectedPaths()) paths.push_back(p.toStdString());
            return paths;
        }});
    editorPage_ = &textEditor->page();
    auto extra = std::make_unique<panes::ExtraPanePage>();
    extra_ = &extra->pane();

    // In their designed order; the Quick Launch, Folders and hex viewer
    // pages come with their modules.
    auto dock = [this](const char* name) -> QWidget* { return toolbars_->dock(name); };
    std::vector<std::unique_ptr<base::Page>> pages;
    pages.push_back(std::make_unique<app::ui::ReservedPage>("TabSheetQL", "Quick Launch",
                                                            std::vector<QWidget*>{dock("QLTopDock")}));
    pages.push_back(std::move(textEditor));
    pages.push_back(std::move(extra));
    pages.push_back(std::move(findFile));
    pages.push_back(std::make_unique<app::ui::ReservedPage>("TabSheetFolders", "Folders"));
    pages.push_back(std::make_unique<app::ui::ReservedPage>("TabSheetHexView", "Hex Viewer"));

    QStringList captions;
    for (auto& page : pages) {
        auto* sheet = new QWidget(PageControl1);
        sheet->setObjectName(page->name());
        auto* layout = new QVBoxLayout(sheet);
        layout->setContentsMargins(0, 0, 0, 0);
        // A page taller than the area scrolls instead of forcing its height on the splitter.
        auto* scroll = new QScrollArea(sheet);
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setWidgetResizable(true);
        scroll->setWidget(page->widget());
        layout->addWidget(scroll);
        PageControl1->addTab(sheet, page->caption());
        captions << QString::fromUtf8(page->caption());
        pages_.push_back({std::move(page), sheet});
    }
    LaunchSplitter->setPagesHint(captions.join(QStringLiteral("  ·  ")) + QStringLiteral("    (F7)"));
    editorSheet_ = pages_[1].sheet;
    findFileSheet_ = pages_[3].sheet;
}

QString TfrmMain::primaryFolder() const { return primary_ ? primary_->currentFolder() : QString(); }

std::optional<QString> TfrmMain::browseForFolder(const QString& heading, const QString& startFolder) {
    if (!browse_) return std::nullopt;
    tools::browse::BrowseRequest request;
    request.heading = heading.toStdString();
    request.showFollowUnzip = false;
    request.startFolder = startFolder.toStdString();
    const auto result = browse_->ask(request);
    if (!result) return std::nullopt;
    return QString::fromStdString(result->folder);
}
