#pragma once
// The file commands on the panes: clipboard, delete, copy and move to a
// folder, new folder, selection and text commands, console, Trash and
// network drives. Copies, moves and deletes run as one job at a time on a
// worker thread with a progress window; the window stays live meanwhile.
#include "base/prompts.h"

#include <QObject>
#include <QStringList>
#include <functional>
#include <memory>

namespace base {
class JobContext;
class WorkerJob;
namespace qt {
class QtOwnerPoster;
}
}  // namespace base
namespace tools::browse {
class FolderAsker;
}

namespace panes {

class FilePane;
class TransferDialog;
enum class PaneCommand;
namespace fileops {
struct TransferRequest;
struct TransferTally;
}

class FileCommands : public QObject {
    Q_OBJECT
public:
    FileCommands(FilePane& primary, FilePane& extra, base::Prompts& prompts, QWidget* window);
    ~FileCommands() override;

    // Where "Copy to Folder" asks for its folder (the window's browse dialog).
    void setFolderAsker(std::function<tools::browse::FolderAsker*()> asker) { asker_ = std::move(asker); }

    // The pane's selection onto the clipboard, to be moved or copied by a paste.
    void cut(FilePane& from);
    void copy(FilePane& from);
    void paste(FilePane& into);
    // To the Trash, or for good when `permanently` (Shift+Delete).
    void deleteSelection(FilePane& in, bool permanently);
    // The list's own keys (Delete, Shift+Delete, Ctrl+X/C/V) act on the pane
    // whose list has them; false for other commands.
    bool handlePaneKey(FilePane& pane, PaneCommand command);
    void copyToFolder();
    void newFolder(FilePane& in);
    void copyNameAsText();
    void copyPathAsText();
    void openConsole();
    void emptyRecycleBin();
    // The Properties window of the folder a pane shows.
    void properties(FilePane& of);
    void mapNetworkDrive();
    void disconnectNetworkDrive();

    // Starts a copy or move; false (after a message) while another job runs.
    bool startTransfer(const fileops::TransferRequest& request);
    bool busy() const;
    // Waits for the running job's end (tests).
    TransferDialog* progressWindow() const { return dialog_; }

signals:
    // A job ended and the panes were refreshed.
    void jobEnded();
    // Network mounts may have changed: the path bars re-read their volumes.
    void volumesChanged();

private:
    bool refuseWhileBusy();
    void startJob(const QString& action, std::function<void(base::JobContext&)> body,
                  std::function<void()> afterwards);
    void refreshPanes();
    void trash(const QStringList& paths);
    void deleteForGood(const QStringList& paths);

    FilePane& primary_;
    FilePane& extra_;
    base::Prompts& prompts_;
    QWidget* window_;
    std::function<tools::browse::FolderAsker*()> asker_;
    std::unique_ptr<base::qt::QtOwnerPoster> poster_;
    std::unique_ptr<base::WorkerJob> job_;
    std::shared_ptr<fileops::TransferTally> tally_;
    TransferDialog* dialog_ = nullptr;
};

}  // namespace panes
