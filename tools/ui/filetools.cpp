/*
 * Carries out the file tools' commands on the host's panes. Each command reads a selection or
 * folder from ToolHost, asks the user through Prompts or a dialog, does the work through the core
 * tool functions, reports failures in error boxes, and asks the host to refresh the affected pane.
 * The secure wipe runs on the WorkerJob wipe_, built with poster_; its end callback restores the
 * wait cursor, refreshes the pane and emits wipeEnded, and the destructor stops the job. The
 * dialogs are reached only through askDateTime and askFolderChain, which the constructor fills
 * with the real dialogs.
 */
#include "tools/ui/filetools.h"

#include "base/errors.h"
#include "base/prompts.h"
#include "base/civiltime.h"
#include "tools/core/datetimestamp.h"
#include "tools/core/filelistreport.h"
#include "tools/core/securewipe.h"
#include "tools/ui/datetimedialog.h"
#include "tools/ui/multiplefoldersdialog.h"
#include "tools/ui/toolhost.h"

#include <QApplication>
#include <QDir>
#include <QLocale>
#include <sys/stat.h>

namespace tools::ui {

namespace {

const std::string kCaption = "Orvo";

// The wording of a failed file operation: the path, then the system's reason.
std::string failureText(const base::IoError& e) { return e.path() + "\r\n" + e.reason(); }

// lstat does not follow symbolic links, so a link to a missing target still counts as existing and
// brings up the overwrite question.
bool pathExists(const std::string& path) {
    struct stat st{};
    return ::lstat(path.c_str(), &st) == 0;
}

// Restores the pointer however the command ends.
struct WaitCursor {
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
};

}  // namespace

// poster_ is declared before wipe_ in the class, so it is fully constructed by the time wipe_
// receives it here.
FileTools::FileTools(QWidget* window, base::Prompts& prompts, ToolHost& host)
    : QObject(window), window_(window), prompts_(prompts), host_(host), wipe_(poster_, &prompts) {
    // Each default dialog is modal, parented to window_, and turns any result other than Accepted
    // into nullopt.
    askDateTime = [this]() -> std::optional<QDateTime> {
        TfrmDateTime dialog(window_);
        if (dialog.exec() != QDialog::Accepted) return std::nullopt;
        return dialog.value();
    };
    askFolderChain = [this](const QString& folder, bool selectAll) -> std::optional<QString> {
        TfrmMultipleFolders dialog(folder, selectAll, window_);
        if (dialog.exec() != QDialog::Accepted) return std::nullopt;
        return dialog.path();
    };
}

// The destructor body runs before any member is destroyed, so the job is stopped while prompts_,
// host_ and poster_ are still usable.
FileTools::~FileTools() { wipe_.stop(); }

void FileTools::wipeFile() {
    const std::vector<std::string> selection = host_.primarySelection();
    // One wipe at a time: a request while a wipe runs is ignored without a message, and only the
    // first selected item is wiped.
    if (selection.empty() || wipe_.running()) return;
    const std::string path = selection.front();
    // A file the wipe would refuse is reported at once, without the question.
    try {
        // checkWipeable throws WipeRefused, shown with a beep, or IoError, shown as path and
        // reason; either ends the command before the confirmation question.
        checkWipeable(path);
    } catch (const WipeRefused& e) {
        QApplication::beep();
        prompts_.error(kCaption, e.what());
        return;
    } catch (const base::IoError& e) {
        prompts_.error(kCaption, failureText(e));
        return;
    }
    QApplication::beep();
    if (!prompts_.yesNo(kCaption, wipeQuestion(path))) return;

    // The cursor is set by hand rather than with WaitCursor because the wipe outlives this
    // function; the end callback restores it.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const WipeBlock block = makeWipeBlock();
    wipe_.start(
        [path, block](base::JobContext& context) {
            try {
                tools::wipeFile(path, context, block);
            } catch (const base::IoError& e) {
                // The IoError becomes a runtime_error carrying the path-and-reason wording, so the
                // failure reaches the job's end handling as plain text.
                throw std::runtime_error(failureText(e));
            }
        },
        {nullptr, [this](const base::JobEnd& end) {
             QApplication::restoreOverrideCursor();
             host_.refreshAfterOperation(ToolPane::Primary);
             if (end.kind == base::JobEnd::Kind::Failed) prompts_.error(kCaption, end.error);
             emit wipeEnded();
         }});
}

void FileTools::setDateTime() {
    const std::vector<std::string> selection = host_.primarySelection();
    if (selection.empty()) return;
    const std::optional<QDateTime> chosen = askDateTime();
    if (!chosen) return;
    const QDate d = chosen->date();
    const QTime t = chosen->time();
    // The chosen local date and time are split into fields; stampAll applies them to every
    // selected item with the UTC offset in force at the moment of stamping.
    const LocalDateTime value{d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second(), t.msec()};
    stampAll(selection, value, base::civiltime::utcOffsetNow());
    host_.refreshAfterOperation(ToolPane::Primary);
}

void FileTools::saveListToFile() {
    const std::optional<ToolHost::SaveChoice> choice =
        host_.chooseSaveFile("Save file as...", "Text Files (*.txt)|*.txt|All Files (*.*)|*.*", "FileList.txt");
    if (!choice) return;
    // The name checked for existence and written is the one derived from the chosen path and
    // filter, not the raw chosen path.
    const std::string path = reportFileName(choice->path, choice->textFilter);
    if (pathExists(path)) {
        QApplication::beep();
        if (!prompts_.yesNo(kCaption, reportOverwriteQuestion(path))) return;
    }
    const QLocale locale = QLocale::system();
    const QDateTime now = QDateTime::currentDateTime();
    // The report's clock uses the same short date and long time locale formats as the date/time
    // dialog's labels.
    const ReportClock clock{locale.toString(now.date(), QLocale::ShortFormat).toStdString(),
                            locale.toString(now.time(), QLocale::LongFormat).toStdString()};
    // The wait cursor stays from here until the function returns, including while an error box is
    // shown.
    WaitCursor wait;
    const std::string report = buildFileListReport(host_.paneFolder(ToolPane::Primary), host_.primaryListing(), clock,
                                                   locale.groupSeparator().toStdString());
    try {
        writeFileListReport(path, report);
    } catch (const base::IoError& e) {
        prompts_.error(kCaption, failureText(e));
    }
}

void FileTools::multipleFolders(ToolPane pane) {
    const std::string folder = host_.paneFolder(pane);
    if (folder.empty()) return;
    // The primary pane's dialog starts with the whole path selected.
    const std::optional<QString> typed = askFolderChain(QString::fromStdString(folder), pane == ToolPane::Primary);
    if (!typed) return;
    const std::string path = typed->toStdString();
    // An empty typed path gets its own message instead of being passed to createFolderChain.
    if (path.empty()) {
        QApplication::beep();
        prompts_.error(kCaption, "Cannot create the folder \"\":\r\nNo folder name was given.");
        return;
    }
    // A relative path counts from the process's current folder, which follows the primary pane.
    if (!createFolderChain(path, QDir::currentPath().toStdString())) {
        QApplication::beep();
        prompts_.error(kCaption, cannotCreateFolderText(path));
        return;
    }
    host_.refreshAfterOperation(pane);
}

void FileTools::newTextFile(ToolPane pane) {
    const std::string folder = host_.paneFolder(pane);
    if (folder.empty()) return;
    try {
        // counter_.create makes a new text file in the pane's folder and its result is handed to
        // renameNewItem; an IoError from either becomes an error box.
        host_.renameNewItem(pane, counter_.create(folder));
    } catch (const base::IoError& e) {
        prompts_.error(kCaption, failureText(e));
    }
}

}  // namespace tools::ui
