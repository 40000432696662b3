/*
 * Connects the pane commands to the clipboard, confirmation prompts, external programs and one
 * background WorkerJob. Copy, move, Trash, permanent delete and emptying the Trash all go through
 * startJob. startJob gives the job a TransferTally, which the worker fills and the progress
 * handler reads, and a TransferDialog that appears only if the job still runs after a delay. When
 * a job ends, the dialog goes, a failure is reported, both panes refresh, an optional follow-up
 * runs on completion only, and jobEnded is emitted. refuseWhileBusy keeps a second job from
 * starting. The network drive commands start gio detached and then emit volumesChanged.
 */
#include "panes/ui/filecommands.h"

#include "base/posixio.h"
#include "base/process.h"
#include "base/qt/qtownerposter.h"
#include "base/workerjob.h"
#include "base/drives.h"
#include "panes/core/fileops.h"
#include "panes/core/foldersize.h"
#include "panes/core/removal.h"
#include "panes/ui/fileclipboard.h"
#include "panes/ui/filepane.h"
#include "panes/ui/propertiesdialog.h"
#include "panes/ui/transferdialog.h"
#include "tools/core/browserequest.h"
#include "tools/core/newfolder.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QInputDialog>
#include <QMimeData>
#include <QStandardPaths>
#include <QTimer>
#include <unistd.h>

namespace panes {

namespace {

// The title of every prompt shown from here.
constexpr const char* kCaption = "Orvo";
// The progress window appears only for work that takes a noticeable time.
constexpr int kProgressDelayMs = 300;

std::string ss(const QString& s) { return s.toStdString(); }

std::vector<std::string> toStd(const QStringList& list) {
    std::vector<std::string> out;
    for (const QString& s : list) out.push_back(ss(s));
    return out;
}

// For example, 3 gives "3 item(s)".
std::string countText(qsizetype n) { return std::to_string(n) + " item(s)"; }

}  // namespace

// poster_ is declared before job_, so it already exists when job_ takes it by reference.
FileCommands::FileCommands(FilePane& primary, FilePane& extra, base::Prompts& prompts, QWidget* window)
    : QObject(window), primary_(primary), extra_(extra), prompts_(prompts), window_(window),
      poster_(std::make_unique<base::qt::QtOwnerPoster>(this)),
      job_(std::make_unique<base::WorkerJob>(*poster_, &prompts)) {}

// The job is stopped while the panes, prompts and dialog that its handlers use still exist.
FileCommands::~FileCommands() { job_->stop(); }

bool FileCommands::busy() const { return job_->running(); }

// Returns true after a beep and a message when a job runs. Callers then give up on the command.
bool FileCommands::refuseWhileBusy() {
    if (!busy()) return false;
    QApplication::beep();
    prompts_.information(kCaption, "\r\nA file operation is still running. Wait for it to end, or cancel it.");
    return true;
}

void FileCommands::cut(FilePane& from) {
    const QStringList paths = from.selectedPaths();
    // An empty selection leaves the clipboard as it was. The new data is handed to the clipboard.
    if (!paths.isEmpty()) QGuiApplication::clipboard()->setMimeData(fileListMimeData(paths, true));
}

void FileCommands::copy(FilePane& from) {
    const QStringList paths = from.selectedPaths();
    if (!paths.isEmpty()) QGuiApplication::clipboard()->setMimeData(fileListMimeData(paths, false));
}

// Only the five list keys are handled here. Anything else returns false for the caller to deal
// with.
bool FileCommands::handlePaneKey(FilePane& pane, PaneCommand command) {
    switch (command) {
    case PaneCommand::Delete: deleteSelection(pane, false); return true;
    case PaneCommand::DeleteForGood: deleteSelection(pane, true); return true;
    case PaneCommand::Cut: cut(pane); return true;
    case PaneCommand::Copy: copy(pane); return true;
    case PaneCommand::Paste: paste(pane); return true;
    default: return false;
    }
}

void FileCommands::paste(FilePane& into) {
    const QString folder = into.currentFolder();
    // A pane whose current folder is not an existing folder takes no paste.
    if (!isExistingFolder(ss(folder))) return;
    const auto files = filesOnClipboard(QGuiApplication::clipboard()->mimeData());
    if (!files) return;
    fileops::TransferRequest request;
    request.kind = files->cut ? fileops::Transfer::Move : fileops::Transfer::Copy;
    request.sources = toStd(files->paths);
    request.destination = ss(folder);
    // Nothing more happens when the transfer was refused while busy, or when it was a copy.
    if (!startTransfer(request) || !files->cut) return;
    // The cut files are gone from where they were: the list on the clipboard
    // names nothing any more, as in other file managers.
    const QStringList cutPaths = files->paths;
    // The single-shot connection fires at the next jobEnded, which comes from the move just
    // started. The clipboard is cleared only if it still holds the same cut list, so a newer cut
    // or copy is kept.
    connect(
        this, &FileCommands::jobEnded, this,
        [cutPaths] {
            const auto now = filesOnClipboard(QGuiApplication::clipboard()->mimeData());
            if (now && now->cut && now->paths == cutPaths) QGuiApplication::clipboard()->clear();
        },
        Qt::SingleShotConnection);
}

void FileCommands::deleteSelection(FilePane& in, bool permanently) {
    const QStringList paths = in.selectedPaths();
    // An empty selection does nothing. The busy check comes before any question is asked.
    if (paths.isEmpty() || refuseWhileBusy()) return;
    if (permanently) {
        if (prompts_.yesNo(kCaption, "\r\nDelete " + countText(paths.size()) +
                                         " for good?\r\nThey do not go to the Trash and cannot be brought back."))
            deleteForGood(paths);
        return;
    }
    if (prompts_.yesNo(kCaption, "Move " + countText(paths.size()) + " to the Trash?")) trash(paths);
}

void FileCommands::trash(const QStringList& paths) {
    auto failed = std::make_shared<QStringList>();
    // Also stored in tally_, so the progress handler set up in startJob reads these same counters.
    auto tally = tally_ = std::make_shared<fileops::TransferTally>();
    tally->filesTotal = uint64_t(paths.size());
    startJob(
        QStringLiteral("Moving to the Trash"),
        [paths, failed, tally](base::JobContext& ctx) {
            for (const QString& path : paths) {
                // Cancel is checked between items, so the item being moved always finishes.
                if (ctx.cancelled()) throw base::JobCancelled();
                // A failure does not stop the loop. The path is collected for the offer after the
                // job.
                if (!QFile::moveToTrash(path)) failed->append(path);
                ++tally->filesDone;
                ctx.progress(tally->filesDone, tally->filesTotal);
            }
        },
        [this, failed] {
            // A volume without a Trash (or one Orvo may not use): offer the
            // permanent deletion instead, naming what it concerns.
            if (failed->isEmpty()) return;
            // This runs only when the job completed, after the panes were refreshed, and names
            // every item that failed.
            if (prompts_.yesNo(kCaption, "\r\nThese items cannot be moved to the Trash:\r\n" +
                                             ss(failed->join(QStringLiteral("\r\n"))) + "\r\n\r\nDelete them for good?"))
                deleteForGood(*failed);
        });
}

void FileCommands::deleteForGood(const QStringList& paths) {
    // Set before startJob, which keeps an existing tally_ rather than making a new one.
    tally_ = std::make_shared<fileops::TransferTally>();
    tally_->filesTotal = uint64_t(paths.size());
    auto tally = tally_;
    startJob(
        QStringLiteral("Deleting"),
        [list = toStd(paths), tally](base::JobContext& ctx) {
            removal::deletePermanently(list, ctx);
            // deletePermanently gets no tally, so the file count jumps to the total only when it
            // returns.
            tally->filesDone = tally->filesTotal.load();
        },
        {});
}

void FileCommands::copyToFolder() {
    const QStringList paths = primary_.selectedPaths();
    // The asker is fetched on each use. It is null when none was set or the function gives none.
    tools::browse::FolderAsker* asker = asker_ ? asker_() : nullptr;
    // Selection and asker are checked before the busy check, so the busy message appears only when
    // a copy would otherwise start.
    if (paths.isEmpty() || !asker || refuseWhileBusy()) return;
    tools::browse::BrowseRequest request;
    request.heading = "Copy the selected item(s) to folder:";
    request.okCaption = "&Copy";
    request.showMove = true;
    request.showFollowUnzip = false;
    const auto result = asker->ask(request);
    if (!result) return;
    // A chosen path that is not an existing folder is refused with a message, and nothing starts.
    if (!isExistingFolder(result->folder)) {
        QApplication::beep();
        prompts_.information(kCaption, "\r\nYou must choose a folder for the copy command.");
        return;
    }
    fileops::TransferRequest transfer;
    // Only the Move choice moves. Any other choice copies.
    transfer.kind = result->choice == tools::browse::BrowseResult::Choice::Move ? fileops::Transfer::Move
                                                                                 : fileops::Transfer::Copy;
    transfer.sources = toStd(paths);
    transfer.destination = result->folder;
    startTransfer(transfer);
}

bool FileCommands::startTransfer(const fileops::TransferRequest& request) {
    if (refuseWhileBusy()) return false;
    // Each transfer gets a fresh tally. fileops::transfer fills it on the worker, and the dialog
    // reads it through tally_.
    tally_ = std::make_shared<fileops::TransferTally>();
    auto tally = tally_;
    const QString action = request.kind == fileops::Transfer::Move ? QStringLiteral("Moving") : QStringLiteral("Copying");
    startJob(action, [request, tally](base::JobContext& ctx) { fileops::transfer(request, ctx, *tally); }, {});
    return true;
}

void FileCommands::startJob(const QString& action, std::function<void(base::JobContext&)> body,
                            std::function<void()> afterwards) {
    // A job started without a tally still gets one, so the handlers never read through a null
    // pointer.
    if (!tally_) tally_ = std::make_shared<fileops::TransferTally>();
    // Removes any dialog still left from an earlier job before making the new one.
    delete dialog_;
    dialog_ = new TransferDialog(action, window_);
    connect(dialog_, &TransferDialog::cancelRequested, this, [this] { job_->cancel(); });
    // The timer belongs to the dialog and compares against dialog_, so an old timer cannot show a
    // newer dialog. A job that ends within 100 ms is no longer busy at 300 ms, so no window is
    // shown.
    QTimer::singleShot(kProgressDelayMs, dialog_, [this, dialog = dialog_] {
        if (busy() && dialog == dialog_) dialog_->show();
    });
    auto tally = tally_;
    base::WorkerJob::Handlers handlers;
    // The figures passed by the job are ignored. The dialog shows the four tally counters instead.
    handlers.onProgress = [this, tally](std::uint64_t, std::uint64_t) {
        if (dialog_) dialog_->showFigures(tally->filesDone, tally->filesTotal, tally->bytesDone, tally->bytesTotal);
    };
    handlers.onEnd = [this, afterwards](const base::JobEnd& end) {
        if (dialog_) {
            dialog_->hide();
            // The dialog is deleted later rather than at once, and dialog_ is cleared, so the
            // timer and the progress handler find no dialog.
            dialog_->deleteLater();
            dialog_ = nullptr;
        }
        // Only a failure is reported. A cancelled job ends silently.
        if (end.kind == base::JobEnd::Kind::Failed) prompts_.error(kCaption, end.error);
        refreshPanes();
        if (afterwards && end.kind == base::JobEnd::Kind::Completed) afterwards();
        // Emitted last, after the refresh and any follow-up, so listeners such as paste's
        // clipboard check see the finished state.
        emit jobEnded();
    };
    job_->start(std::move(body), std::move(handlers));
}

void FileCommands::refreshPanes() {
    primary_.refresh();
    extra_.refresh();
}

void FileCommands::newFolder(FilePane& in) {
    const std::string folder = ss(in.currentFolder());
    if (!isExistingFolder(folder)) return;
    // The name from freeName is the one created and then opened for editing.
    const std::string name = fileops::freeName(folder, tools::kNewFolderName, false);
    try {
        tools::makeNewFolder(folder, name);
    } catch (const base::IoError& e) {
        QApplication::beep();
        prompts_.error(kCaption, e.path() + "\r\n" + e.reason());
        return;
    }
    // The new entry goes into edit mode once the listing shows it.
    in.editWhenListed(QString::fromStdString(name));
}

void FileCommands::copyNameAsText() {
    const QStringList paths = primary_.selectedPaths();
    // Only the first selected path goes on the clipboard as text.
    if (!paths.isEmpty()) QGuiApplication::clipboard()->setText(paths.first());
}

void FileCommands::copyPathAsText() {
    const QString folder = primary_.currentFolder();
    if (!folder.isEmpty()) QGuiApplication::clipboard()->setText(folder);
}

void FileCommands::openConsole() {
    const auto console = base::process::findConsole();
    if (!console) {
        prompts_.information(kCaption,
                             "\r\nNo terminal program was found.\r\nInstall one, or name it in the TERMINAL "
                             "environment variable.");
        return;
    }
    const std::string folder = ss(primary_.currentFolder());
    try {
        // Without an existing current folder, an empty string is passed as the folder to start in.
        base::process::startDetached({console->program}, isExistingFolder(folder) ? folder : std::string());
    } catch (const base::process::StartError& e) {
        prompts_.error(kCaption, e.what());
    }
}

void FileCommands::properties(FilePane& of) {
    const QString folder = of.currentFolder();
    if (folder.isEmpty()) return;
    // Not deleted here. The dialog is parented to the window.
    auto* dialog = new PropertiesDialog(folder, window_);
    dialog->show();
}

void FileCommands::emptyRecycleBin() {
    // The busy check comes before the question, so the user is never asked about a command that
    // cannot start.
    if (refuseWhileBusy() || !prompts_.yesNo(kCaption, removal::kEmptyQuestion)) return;
    // The home Trash lies under the generic data location, for example ~/.local/share/Trash.
    const std::string home =
        ss(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)) + "/Trash";
    std::string mountInfo;
    std::vector<std::string> mountPoints;
    // If mountinfo cannot be read, mountPoints stays empty when passed to trashFolders.
    if (base::posixio::readWholeFile("/proc/self/mountinfo", mountInfo))
        for (const base::MountEntry& m : base::parseMountInfo(mountInfo)) mountPoints.push_back(m.mountPoint);
    const auto folders = removal::trashFolders(home, mountPoints, ::getuid());
    tally_ = std::make_shared<fileops::TransferTally>();
    startJob(
        QStringLiteral("Emptying the Trash"),
        [folders](base::JobContext& ctx) {
            // The folders are emptied one after another, and each gets the job context.
            for (const std::string& f : folders) removal::emptyTrashFolder(f, ctx);
        },
        {});
}

namespace {

constexpr const char* kNoGio =
    "\r\nNetwork drives are connected through the gio program, which is not installed here.\r\n"
    "It comes with the package libglib2.0-bin.";

}  // namespace

void FileCommands::mapNetworkDrive() {
    const auto gio = base::process::findProgram("gio");
    if (!gio) {
        prompts_.information(kCaption, kNoGio);
        return;
    }
    bool ok = false;
    const QString address = QInputDialog::getText(
        window_, QStringLiteral("Map Network Drive"),
        QStringLiteral("Server address (for example smb://server/share or sftp://host/folder):"), QLineEdit::Normal,
        QString(), &ok);
    // A cancelled dialog or a blank address does nothing.
    if (!ok || address.trimmed().isEmpty()) return;
    try {
        // "--" ends gio's options, so the address is never read as an option. The program is not
        // waited for.
        base::process::startDetached({*gio, "mount", "--", ss(address.trimmed())});
    } catch (const base::process::StartError& e) {
        prompts_.error(kCaption, e.what());
    }
    // Emitted even when gio could not be started, and without waiting for the mount to finish.
    emit volumesChanged();
}

void FileCommands::disconnectNetworkDrive() {
    const auto gio = base::process::findProgram("gio");
    if (!gio) {
        prompts_.information(kCaption, kNoGio);
        return;
    }
    QStringList mounts;
    // Only drives of the network type are offered for disconnecting.
    for (const base::Drive& d : base::currentDrives())
        if (d.type == base::DriveType::Network) mounts.append(QString::fromStdString(d.mountPoint));
    if (mounts.isEmpty()) {
        prompts_.information(kCaption, "\r\nNo network drive is connected.");
        return;
    }
    bool ok = false;
    // The first mount is preselected, and the list cannot be typed into.
    const QString chosen = QInputDialog::getItem(window_, QStringLiteral("Disconnect Network Drive"),
                                                 QStringLiteral("Network drive:"), mounts, 0, false, &ok);
    if (!ok || chosen.isEmpty()) return;
    try {
        // "-u" unmounts the chosen mount point, which follows the "--".
        base::process::startDetached({*gio, "mount", "-u", "--", ss(chosen)});
    } catch (const base::process::StartError& e) {
        prompts_.error(kCaption, e.what());
    }
    emit volumesChanged();
}

}  // namespace panes
