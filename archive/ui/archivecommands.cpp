/*
 * Runs the window's archive commands and owns their status-bar widgets, the zip engine, a pumped
 * job context for zip work on this thread, and ExtractThread. A command starts with
 * beginOperation, which records the one running operation and shows its widgets. It ends with
 * endOperation, which hides the widgets, restores the cursor, clears the zip password and closes
 * the window when a close was deferred. busy() gates drops, commands and closing, and confirmAbort
 * cancels the engine, the pumped context and ExtractThread together.
 */
#include "archive/ui/archivecommands.h"

#include "archive/core/archivetexts.h"
#include "base/qt/droppedpaths.h"
#include "tools/ui/hints.h"
#include "zip/write/OrvoZip.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QLabel>
#include <QMimeData>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <QWidget>

namespace orvo::archive::ui {

namespace {

// The widget is created hidden and parented to the bar. Without a bar it is still created but
// never placed.
QProgressBar* progressBar(const char* name, int maximum, QStatusBar* bar) {
    auto* p = new QProgressBar(bar);
    p->setObjectName(name);
    p->setRange(0, maximum);
    p->setTextVisible(false);
    p->setMaximumWidth(160);
    p->hide();
    if (bar) bar->addPermanentWidget(p);
    return p;
}

QLabel* statusLabel(const char* name, const char* caption, QStatusBar* bar) {
    auto* l = new QLabel(caption, bar);
    l->setObjectName(name);
    l->hide();
    if (bar) bar->addPermanentWidget(l);
    return l;
}

}  // namespace

// pumping_ gets a call that processes pending Qt events, so the window keeps handling events while
// zip work runs on this thread.
ArchiveCommands::ArchiveCommands(ArchiveHost host, QObject* parent)
    : QObject(parent),
      host_(std::move(host)),
      Zip1(std::make_unique<zip::TOrvoZip>()),
      pumping_([] { QCoreApplication::processEvents(); }, host_.prompts),
      ExtractThread(poster_, host_.prompts) {
    QStatusBar* bar = host_.statusBar;
    lblConvert = statusLabel("lblConvert", " Converting, please wait...", bar);
    lblUnPack = statusLabel("lblUnPack", " Unpacking, please wait...", bar);
    ProgressBar1 = progressBar("ProgressBar1", 100, bar);
    ProgressBar2 = progressBar("ProgressBar2", 100, bar);
    // Permille: the library's byte counts do not fit a progress bar's int.
    ProgressBar3 = progressBar("ProgressBar3", 1000, bar);
    btnAbort = new QPushButton("Cancel", bar);
    btnAbort->setObjectName("btnAbort");
    btnAbort->setToolTip("Cancel Operation");
    btnAbort->hide();
    if (bar) bar->addPermanentWidget(btnAbort);
    connect(btnAbort, &QPushButton::clicked, this, &ArchiveCommands::abortClicked);
    bindEngineEvents();
}

// ExtractThread is stopped in the destructor body, while the widgets and host it reports through
// still exist.
ArchiveCommands::~ArchiveCommands() { ExtractThread.stop(); }

void ArchiveCommands::registerCommands(base::CommandRegistry& registry) {
    using base::Command;
    registry.handle(Command::Zip, [this] { zip(host_.selectedPaths()); });
    // Only the first selected path is unzipped; an empty selection does nothing.
    registry.handle(Command::Unzip, [this] {
        const QStringList items = host_.selectedPaths();
        if (!items.isEmpty()) unzip(items.first());
    });
    registry.handle(Command::MakeExe, [this] { makeExe(host_.selectedPaths()); });
    registry.handle(Command::UnPackWithout, [this] { unpack(false); });
    registry.handle(Command::UnPackWith, [this] { unpack(true); });
    registry.handle(Command::AddToZip, [this] { addToZip(); });
}

void ArchiveCommands::watchDropAreas(QWidget* zip, QWidget* exe, QWidget* unzip) {
    dropZip_ = zip;
    dropExe_ = exe;
    dropUnzip_ = unzip;
    // The unzip area has no hint but still accepts drops.
    const std::pair<QWidget*, const char*> areas[] = {
        {zip, "Drop file(s)/folder(s) to zip|Drag-n-drop file(s)/folder(s) to update existing zip file or make a new "
              "zip file."},
        {exe, "Drop zip file(s) to make executable(s)|Drag-n-drop zip file(s) to convert to self-extracting "
              "archive(s)."},
        {unzip, nullptr},
    };
    for (const auto& [w, hint] : areas) {
        // Any area passed as null is skipped.
        if (!w) continue;
        if (hint) tools::ui::setHint(w, hint);
        w->setAcceptDrops(true);
        // This object filters the area's events, so its drags and drops are handled in
        // eventFilter.
        w->installEventFilter(this);
    }
}

bool ArchiveCommands::eventFilter(QObject* watched, QEvent* event) {
    const bool area = watched && (watched == dropZip_ || watched == dropExe_ || watched == dropUnzip_);
    // Events for any other watched object pass through unchanged.
    if (!area) return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto* e = static_cast<QDropEvent*>(event);
        // While an operation runs the areas take nothing.
        if (!busy() && !base::qt::droppedPaths(e->mimeData()).isEmpty() && (e->possibleActions() & Qt::CopyAction)) {
            e->setDropAction(Qt::CopyAction);
            e->accept();
        } else {
            e->ignore();
        }
        // Returning true consumes the event whether it was accepted or ignored.
        return true;
    }
    case QEvent::Drop: {
        auto* e = static_cast<QDropEvent*>(event);
        const QStringList paths = base::qt::droppedPaths(e->mimeData());
        // The tests are repeated at drop time because an operation may have started during the
        // drag.
        if (busy() || paths.isEmpty() || !(e->possibleActions() & Qt::CopyAction)) {
            e->ignore();
            return true;
        }
        // Taken as a copy, so the source never deletes what it dragged.
        e->setDropAction(Qt::CopyAction);
        e->accept();
        // The drag source waits for the drop to return; the command runs after it.
        QTimer::singleShot(0, this, [this, watched, paths] {
            if (watched == dropZip_) zip(paths);
            else if (watched == dropExe_) makeExe(paths);
            else unzip(paths.first());
        });
        return true;
    }
    default: return QObject::eventFilter(watched, event);
    }
}

bool ArchiveCommands::refusedWhileBusy() const {
    if (!busy()) return false;
    QApplication::beep();
    return true;
}

bool ArchiveCommands::closeQuery() {
    if (!busy()) return true;
    // A close during a conversion is deferred; the flag makes endOperation close the window when
    // the conversion ends.
    if (operation_ == Operation::MakeExe) {
        // No Cancel during a conversion: the window closes when it is done.
        QApplication::beep();
        closePending_ = true;
        return false;
    }
    // Even after an abort, the close waits for the operation to end. If the user says no, the
    // window stays open and no close is pending.
    if (confirmAbort()) closePending_ = true;
    return false;
}

void ArchiveCommands::abortClicked() { confirmAbort(); }

bool ArchiveCommands::confirmAbort() {
    if (!busy()) return false;
    if (!host_.prompts->yesNo(QApplication::applicationDisplayName().toStdString(), texts::kAskAbort)) return false;
    // The operation may have ended while the question was open.
    if (!busy()) return false;
    // All three are cancelled, whichever of them runs the current operation.
    Zip1->AbortOperation();
    pumping_.cancel();
    ExtractThread.cancel();
    return true;
}

void ArchiveCommands::beginOperation(Operation op) {
    operation_ = op;
    switch (op) {
    // Zip and Unzip use the same progress bar and Cancel button as AddToZip, and add only the busy
    // cursor.
    case Operation::Zip:
    case Operation::Unzip:
        QApplication::setOverrideCursor(Qt::BusyCursor);
        [[fallthrough]];
    case Operation::AddToZip:  // leaves the cursor as it is
        ProgressBar1->setValue(0);
        ProgressBar1->show();
        btnAbort->show();
        break;
    case Operation::MakeExe:
        ProgressBar2->setValue(0);
        lblConvert->show();
        ProgressBar2->show();
        QApplication::setOverrideCursor(Qt::WaitCursor);
        break;
    case Operation::UnPack:
        ProgressBar3->setValue(0);
        lblUnPack->show();
        ProgressBar3->show();
        btnAbort->show();
        QApplication::setOverrideCursor(Qt::BusyCursor);
        break;
    case Operation::None: break;
    }
    if (host_.updateCommandStates) host_.updateCommandStates();
}

void ArchiveCommands::endOperation() {
    for (QProgressBar* p : {ProgressBar1, ProgressBar2, ProgressBar3}) {
        p->setValue(0);
        p->hide();
    }
    for (QWidget* w : std::initializer_list<QWidget*>{lblConvert, lblUnPack, btnAbort}) w->hide();
    // AddToZip set no override cursor, so it pops none; this keeps Qt's stack of override cursors
    // balanced.
    if (operation_ != Operation::AddToZip) QApplication::restoreOverrideCursor();
    // A password applies to one operation only, whatever ended it.
    Zip1->Password.clear();
    passwordQuestionStopped_ = false;
    // State is reset before the hooks and the signal run, so they see no operation in progress.
    operation_ = Operation::None;
    if (host_.updateCommandStates) host_.updateCommandStates();
    if (host_.refreshPanes) host_.refreshPanes();
    emit operationEnded();
    if (closePending_) {
        closePending_ = false;
        // The close is queued rather than called here, so it runs after endOperation and its
        // callers have returned.
        if (QWidget* w = host_.window) QTimer::singleShot(0, w, [w] { w->close(); });
    }
}

void ArchiveCommands::runPumped(const std::function<void()>& work) {
    // The hook points at this run's context: it must not outlive the run.
    struct Unhook {
        zip::TOrvoZip& z;
        ~Unhook() { z.Ui.processMessages = nullptr; }
    } unhook{*Zip1};
    pumping_.run([&](base::JobContext& job) {
        // Each engine request to process messages becomes progress(0, 0) on this run's context.
        // The lambda holds a reference to that context, which is why Unhook clears it however the
        // run ends.
        Zip1->Ui.processMessages = [&job] { job.progress(0, 0); };
        work();
    });
}

// Returns nullopt when there is no browser, the user cancels, or the chosen folder is empty or not
// an existing directory; only the last case is told to the user.
std::optional<tools::browse::BrowseResult> ArchiveCommands::askDestination() {
    tools::browse::FolderAsker* browser = host_.browser ? host_.browser() : nullptr;
    if (!browser) return std::nullopt;
    tools::browse::BrowseRequest request;
    request.showFollowUnzip = true;
    std::optional<tools::browse::BrowseResult> chosen = browser->ask(request);
    if (!chosen) return std::nullopt;
    if (chosen->folder.empty() || !QFileInfo(QString::fromStdString(chosen->folder)).isDir()) {
        tell(texts::kSelectDirectory);
        return std::nullopt;
    }
    return chosen;
}

void ArchiveCommands::tell(const std::string& text) const {
    // tell beeps before the information box, while inform shows the same box without a beep.
    QApplication::beep();
    host_.prompts->information(QApplication::applicationDisplayName().toStdString(), text);
}

void ArchiveCommands::inform(const std::string& text) const {
    host_.prompts->information(QApplication::applicationDisplayName().toStdString(), text);
}

void ArchiveCommands::showError(const std::string& text) const {
    host_.prompts->error(QApplication::applicationDisplayName().toStdString(), text);
}

}  // namespace orvo::archive::ui
