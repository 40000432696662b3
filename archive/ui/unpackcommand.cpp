// The UnPack commands: the 7-Zip library on a worker thread, its end on the window's thread.
#include "archive/core/archivetexts.h"
#include "archive/core/sevenziplib.h"
#include "archive/ui/archivecommands.h"

#include <QApplication>
#include <QProgressBar>

namespace orvo::archive::ui {

void ArchiveCommands::unpack(bool withPassword) {
    if (refusedWhileBusy()) return;
    const QStringList items = host_.selectedPaths();
    if (items.isEmpty()) return;
    const std::optional<tools::browse::BrowseResult> chosen = askDestination();
    if (!chosen) return;

    UnpackRequest request;
    request.archivePath = items.first().toStdString();
    request.chosenFolder = chosen->folder;
    request.libraryPath = SevenZipLibrary::locate(host_.programFolder);
    if (withPassword) {
        request.password = host_.prompts->password(texts::kInvalidPasswordCaption, texts::kInvalidPasswordText);
        if (!request.password) return;
    }
    // "No Password...": the worker asks (in the same dialog) if the archive turns out to need one.

    beginOperation(Operation::UnPack);
    auto outcome = std::make_shared<std::optional<UnpackOutcome>>();
    base::WorkerJob::Handlers handlers;
    handlers.onProgress = [this](std::uint64_t done, std::uint64_t total) {
        ProgressBar3->setValue(total ? int(std::min<std::uint64_t>(done, total) * 1000 / total) : 0);
    };
    handlers.onEnd = [this, outcome, chosen = *chosen](const base::JobEnd&) { unpackEnded(*outcome, chosen); };
    ExtractThread.start(unpackJob(std::move(request), [outcome](const UnpackOutcome& o) { *outcome = o; }),
                        std::move(handlers));
}

void ArchiveCommands::unpackEnded(const std::optional<UnpackOutcome>& outcome,
                                  const tools::browse::BrowseResult& chosen) {
    // Follow only to a folder that got something: a failed unpack is not shown as a success.
    if (outcome && chosen.followUnzip && !outcome->unsupportedType && outcome->anythingUnpacked() &&
        host_.followFolder)
        host_.followFolder(QString::fromStdString(chosen.folder));
    endOperation();
    if (!outcome) return;
    const std::string message = outcome->message();
    if (message.empty()) return;
    if (outcome->unsupportedType) inform(message);
    else showError(message);
}

}  // namespace orvo::archive::ui
