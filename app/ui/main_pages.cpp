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
#include "editor/hex/ui/hexviewersheet.h"
#include "launch/ui/launchsheets.h"
#include "panes/ui/extrapanepage.h"
#include "panes/ui/filepane.h"
#include "search/ui/findfilesheet.h"
#include "tools/ui/folderbrowse.h"

#include <QDragMoveEvent>
#include <QMimeData>
#include <QScrollArea>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

// The raw pointers taken below point into the pages. Moving the unique_ptrs into pages_ keeps each
// object at the same address, so those pointers stay valid for the window's life.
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
        // scratchPad_ may still be null here, because it is set later through setScratchPad; until
        // then the request does nothing.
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
    // extra_ must be set here, since buildPanes links it to the primary pane.
    extra_ = &extra->pane();

    launch::ui::QuickLaunchPage::Context quickLaunch;
    quickLaunch.linksFolder = QString::fromStdString(locations_.linksFolder);
    quickLaunch.readOnly = locations_.readOnlyMode;
    quickLaunch.prompts = prompts_;
    auto dock = [this](const char* name) -> QWidget* { return toolbars_->dock(name); };
    auto quickLaunchSheet = std::make_unique<launch::ui::QuickLaunchSheet>(
        quickLaunch, settings_.quickLaunch, dock("QLTopDock"), toolbars_->toolbar("QLToolbar"));
    quickLaunch_ = &quickLaunchSheet->page();

    launch::ui::FoldersPage::Context folders;
    folders.foldersFolder = QString::fromStdString(locations_.foldersFolder);
    folders.readOnly = locations_.readOnlyMode;
    folders.prompts = prompts_;
    folders.showInPrimaryPane = [this](const QString& folder) { primary_->navigate(folder); };
    folders.collapseAllPrimary = [this] { primary_->collapseAll(); };
    auto foldersSheet = std::make_unique<launch::ui::FoldersSheet>(folders, settings_.foldersPage);
    folders_ = &foldersSheet->page();
    auto hexSheet = std::make_unique<hex::ui::HexViewerSheet>(*prompts_);
    hexViewer_ = &hexSheet->page();

    // In their designed order.
    std::vector<std::unique_ptr<base::Page>> pages;
    pages.push_back(std::move(quickLaunchSheet));
    pages.push_back(std::move(textEditor));
    pages.push_back(std::move(extra));
    pages.push_back(std::move(findFile));
    pages.push_back(std::move(foldersSheet));
    pages.push_back(std::move(hexSheet));

    QStringList captions;
    for (auto& page : pages) {
        // Each page sits in a sheet, with a margin-free layout and a scroll area around the page's
        // widget.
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
    // Example: the captions joined as "A  ·  B  ·  C", followed by four spaces and "(F7)".
    LaunchSplitter->setPagesHint(captions.join(QStringLiteral("  ·  ")) + QStringLiteral("    (F7)"));
    // These indices follow the push order above: 1 is the text editor and 3 is Find File.
    // Reordering the pushes means changing both.
    editorSheet_ = pages_[1].sheet;
    findFileSheet_ = pages_[3].sheet;
    // Files dragged over a page's tab with Shift held bring that page up, so
    // the drop can go to it; the tabs themselves take no drop.
    PageControl1->tabBar()->setAcceptDrops(true);
    // The window filters the tab bar's events in eventFilter below.
    PageControl1->tabBar()->installEventFilter(this);
}

bool TfrmMain::eventFilter(QObject* watched, QEvent* e) {
    // Only drag-enter and drag-move on the tab bar are handled here; everything else goes to the
    // base class.
    if (watched != PageControl1->tabBar() || (e->type() != QEvent::DragEnter && e->type() != QEvent::DragMove))
        return QMainWindow::eventFilter(watched, e);
    auto* drag = static_cast<QDragMoveEvent*>(e);
    // A drag that carries no URLs is left to the tab bar itself.
    if (!drag->mimeData()->hasUrls()) return false;
    if (drag->modifiers() & Qt::ShiftModifier) {
        const int tab = PageControl1->tabBar()->tabAt(drag->position().toPoint());
        // tabAt gives -1 away from any tab, and then the current page stays.
        if (tab >= 0) PageControl1->setCurrentIndex(tab);
    }
    // Taken so the moves keep coming, but no drop lands on a tab.
    if (e->type() == QEvent::DragEnter) drag->acceptProposedAction();
    else drag->ignore();
    return true;
}

// An empty string while the primary pane does not exist yet.
QString TfrmMain::primaryFolder() const { return primary_ ? primary_->currentFolder() : QString(); }

std::optional<QString> TfrmMain::browseForFolder(const QString& heading, const QString& startFolder) {
    // With no browse dialog set, this answers like a cancel.
    if (!browse_) return std::nullopt;
    tools::browse::BrowseRequest request;
    request.heading = heading.toStdString();
    request.showFollowUnzip = false;
    request.startFolder = startFolder.toStdString();
    const auto result = browse_->ask(request);
    if (!result) return std::nullopt;
    // Only the chosen folder is returned; the rest of the dialog's result is dropped.
    return QString::fromStdString(result->folder);
}
