#pragma once
// The archive commands of the main window: Zip..., Unzip..., Make EXE, the
// two UnPack commands, the editor's "Add to Zip File..." and the three drop areas. Zip, unzip and Make EXE run
// on the window's thread and let its messages through at every block; the
// unpack runs on a worker. One archive operation at a time: while one runs
// (busy()) the commands refuse, the window disables them and a close request
// waits for the end.
#include "archive/core/unpackjob.h"
#include "archive/core/zipoptions.h"
#include "base/commandregistry.h"
#include "base/prompts.h"
#include "base/pumpingjob.h"
#include "base/qt/qtownerposter.h"
#include "base/workerjob.h"
#include "tools/core/browserequest.h"

#include <QObject>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <string>

class QLabel;
class QProgressBar;
class QPushButton;
class QStatusBar;
class QWidget;

namespace orvo::zip { class TOrvoZip; }

namespace orvo::archive::ui {

// What the commands need of the window.
struct ArchiveHost {
    QWidget* window = nullptr;
    QStatusBar* statusBar = nullptr;  // gets the progress bars, the labels and the Cancel button
    base::Prompts* prompts = nullptr;
    ZipOptions* options = nullptr;
    std::function<tools::browse::FolderAsker*()> browser;
    // The primary list's selection (full paths, list order) and folder ("" when not a file-system folder).
    std::function<QStringList()> selectedPaths;
    std::function<QString()> currentFolder;
    // The save dialog for the archive name: the proposed name and the title; nullopt when cancelled.
    std::function<std::optional<QString>(const QString& proposed, const QString& title)> chooseZipName;
    // The full path of the file in the editor ("Add to Zip File...").
    std::function<std::string()> editorDocument;
    // Selects the folder in the primary pane's tree.
    std::function<void(const QString& folder)> followFolder;
    // Refreshes the panes' lists and status counts after an operation.
    std::function<void()> refreshPanes;
    std::function<void()> updateCommandStates;
    // Where orvo.dat and a 7-Zip library of the program's own are looked for.
    std::string programFolder;
};

class ArchiveCommands : public QObject {
    Q_OBJECT
public:
    explicit ArchiveCommands(ArchiveHost host, QObject* parent = nullptr);
    ~ArchiveCommands() override;

    void registerCommands(base::CommandRegistry& registry);
    // The drop areas of the window (pnlZipDrop, pnlEXEDrop, pnlUnZipDrop) take drops from now on.
    void watchDropAreas(QWidget* zip, QWidget* exe, QWidget* unzip);

    bool busy() const { return operation_ != Operation::None; }
    // The window asks before it closes: true when nothing runs. Otherwise the
    // user is asked whether to abort; on Yes the operation is cancelled and
    // the window is closed again when it has ended.
    bool closeQuery();

    // The commands, as their menu entries run them, and with dropped items.
    void zip(const QStringList& items);
    void unzip(const QString& archive);
    void makeExe(const QStringList& items);
    void unpack(bool withPassword);
    void addToZip();
    // Cancel (btnAbort): asks, then asks the running operation to stop.
    void abortClicked();

    zip::TOrvoZip& engine() { return *Zip1; }

signals:
    // An operation has ended and its clean-up is done (tests wait on it).
    void operationEnded();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class Operation { None, Zip, AddToZip, Unzip, MakeExe, UnPack };
    class Running;

    void bindEngineEvents();
    // Asks whether to abort the running operation and asks it to stop on Yes.
    bool confirmAbort();
    // Refuses with a beep while an operation runs.
    bool refusedWhileBusy() const;
    // The folder the browse dialog chose, after its checks; nullopt when the command stops.
    std::optional<tools::browse::BrowseResult> askDestination();
    void runPumped(const std::function<void()>& work);
    // The level from the list and, with "Zip Password" checked, the password question.
    std::string prepareZip();
    // WriteArchive as an operation; its failure text (empty when it ended well or was cancelled).
    std::string writeArchive(Operation op);
    void beginOperation(Operation op);
    void endOperation();
    void unpackEnded(const std::optional<UnpackOutcome>& outcome, const tools::browse::BrowseResult& chosen);
    // An information box, after a beep for a user's mistake (tell).
    void tell(const std::string& text) const;
    void inform(const std::string& text) const;
    void showError(const std::string& text) const;

    ArchiveHost host_;
    std::unique_ptr<zip::TOrvoZip> Zip1;
    base::PumpingJob pumping_;
    base::qt::QtOwnerPoster poster_{this};
    base::WorkerJob ExtractThread;
    Operation operation_ = Operation::None;
    bool passwordQuestionStopped_ = false;
    bool closePending_ = false;
    QWidget* dropZip_ = nullptr;
    QWidget* dropExe_ = nullptr;
    QWidget* dropUnzip_ = nullptr;

    QProgressBar* ProgressBar1;
    QProgressBar* ProgressBar2;
    QProgressBar* ProgressBar3;
    QLabel* lblConvert;
    QLabel* lblUnPack;
    QPushButton* btnAbort;
};

}  // namespace orvo::archive::ui
