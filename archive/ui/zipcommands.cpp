// Zip..., Unzip... and Make EXE: the zip engine on the window's thread.
#include "archive/core/archiveformats.h"
#include "archive/core/archivetexts.h"
#include "archive/ui/archivecommands.h"
#include "base/codepage.h"
#include "base/pathrules.h"
#include "base/utf8.h"
#include "zip/write/OrvoZip.h"

#include <QApplication>
#include <QFileInfo>
#include <QProgressBar>

namespace orvo::archive::ui {

namespace {

// "Maximum (slowest)" … "None (store)"; another index leaves the level as it was.
constexpr int kPackLevels[kCompressionLevelCount] = {9, 6, 3, 1, 0};

// QString::toStdString yields UTF-8, the form the engine and the path rules take.
std::string utf8(const QString& s) { return s.toStdString(); }

bool isZipName(const QString& path) {
    // The comparison ignores case: "Backup.ZIP" gives ".zip" and counts as a zip name.
    return base::utf8::toLower(base::pathrules::extensionOf(utf8(path))) == ".zip";
}

// An archive comment is 8-bit text of the system that wrote it.
std::string commentText(const std::string& bytes) {
    // Bytes that already form valid UTF-8 pass unchanged; any others are read as Windows-1252.
    return base::utf8::isValid(bytes) ? bytes : base::codepage::decode(base::codepage::CodePage::Cp1252, bytes);
}

}  // namespace

void ArchiveCommands::bindEngineEvents() {
    zip::TOrvoZip& z = *Zip1;
    // Questions the engine asks on its own go through the same prompt service as the window's.
    z.Ui.prompts = host_.prompts;
    z.OnTotalPercentDone = [this](zip::TOrvoUnZip&, int percent) { ProgressBar1->setValue(percent); };
    z.OnFilePercentDone = [this](zip::TOrvoUnZip&, int percent) { ProgressBar2->setValue(percent); };
    // Yes overwrites this file only; All and None also switch the sender's OverwriteMode, so later
    // files are not asked; No and any other answer keep the file.
    z.OnPromptForOverwrite = [this](zip::TOrvoUnZip& sender, bool& overWriteIt, long, std::string& fName) {
        switch (host_.prompts->overwrite(texts::kOverwriteCaption, fName)) {
        case base::OverwriteAnswer::Yes: overWriteIt = true; break;
        case base::OverwriteAnswer::All:
            overWriteIt = true;
            sender.OverwriteMode = zip::TUZOverwriteMode::Always;
            break;
        case base::OverwriteAnswer::None:
            overWriteIt = false;
            sender.OverwriteMode = zip::TUZOverwriteMode::Never;
            break;
        default: overWriteIt = false; break;
        }
    };
    // passwordQuestionStopped_ is reset only when an extraction completes, so one Abort covers
    // every remaining entry of that run.
    z.OnBadPassword = [this](zip::TOrvoUnZip&, long, std::string& newPassword) {
        // After Abort the password stays as it is, so the engine skips the entry unasked.
        if (passwordQuestionStopped_) return;
        const std::optional<std::string> answer =
            host_.prompts->password(texts::kInvalidPasswordCaption, texts::kInvalidPasswordText);
        if (answer) newPassword = *answer;
        else passwordQuestionStopped_ = true;
    };
    z.OnBadCRC = [this](zip::TOrvoUnZip& sender, uint32_t, uint32_t, long fileIndex) {
        QApplication::beep();
        showError(texts::kBadCrc + sender.EntryName(fileIndex) + "'.");
    };
    // Clearing the password stops the next extraction from reusing the one typed for this archive.
    z.OnUnZipComplete = [this](zip::TOrvoUnZip& sender, long) {
        sender.Password.clear();
        passwordQuestionStopped_ = false;
    };
    // The password from prepareZip likewise does not carry over to the next zip.
    z.OnZipComplete = [](zip::TOrvoZip& sender, long) { sender.Password.clear(); };
}

std::string ArchiveCommands::prepareZip() {
    const ZipOptions& options = *host_.options;
    // compIndex 1 ("Normal") gives level 6; an index outside 0…4 leaves PackLevel as the previous
    // run set it.
    if (options.compIndex >= 0 && options.compIndex < kCompressionLevelCount)
        Zip1->PackLevel = kPackLevels[options.compIndex];
    if (!options.promptPass) return {};
    // Cancel zips without a password.
    return host_.prompts->password(texts::kPasswordCaption, texts::kPasswordText).value_or(std::string());
}

// The operation is begun here but not ended; callers first reset the engine and then call
// endOperation.
std::string ArchiveCommands::writeArchive(Operation op) {
    zip::TOrvoZip& z = *Zip1;
    beginOperation(op);
    std::string failure;
    try {
        // runPumped lets window messages through during the write, so Cancel can be clicked; a
        // cancel arrives as EUserCanceled.
        runPumped([&z] { z.WriteArchive(); });
    } catch (const zip::EUserCanceled&) {
        // A cancel is reported as information and leaves `failure` empty, so the caller shows no
        // error.
        inform(texts::kZipAborted);
    } catch (const std::exception& e) {
        failure = e.what();
    }
    return failure;
}

void ArchiveCommands::zip(const QStringList& items) {
    if (refusedWhileBusy() || items.isEmpty()) return;
    zip::TOrvoZip& z = *Zip1;
    const ZipOptions& options = *host_.options;
    // The password is asked before the name; if the name dialog is cancelled, it is discarded.
    std::string password = prepareZip();
    // The proposal comes from the first item: "/a/b/notes.txt" becomes "/a/b/notes.zip".
    const QString proposed = QString::fromStdString(base::pathrules::changeExtension(utf8(items.first()), ".zip"));
    const std::optional<QString> name = host_.chooseZipName(proposed, "Save zip as...");
    if (!name) return;

    z.SetZipName(utf8(*name));
    z.ZipAction = options.update ? zip::TZipAction::zaUpdate : zip::TZipAction::zaReplace;
    // Relative paths are taken from the list's current folder; otherwise folders are recursed and
    // full paths are stored.
    if (options.relativePath) {
        z.SetRootDir(utf8(host_.currentFolder()));
        z.SetRelativePaths(true);
    } else {
        z.Recurse = true;
        z.SetStorePaths(true);
    }
    // One check box drives both include flags.
    z.IncludeHiddenFiles = z.IncludeSysFiles = options.hiddenSystem;
    z.Password = password;
    z.FilesList.clear();
    for (const QString& item : items) {
        if (item.isEmpty()) continue;
        z.FilesList.push_back(QFileInfo(item).isDir() ? utf8(item) + "/*.*" : utf8(item));
    }

    const std::string failure = writeArchive(Operation::Zip);
    // The path settings are reset so the next command does not inherit this zip's root, recursion
    // or stored paths.
    z.SetRootDir("");
    z.Recurse = false;
    z.SetStorePaths(false);  // also clears RelativePaths
    z.FilesList.clear();
    endOperation();
    if (!failure.empty()) showError(failure);
}

void ArchiveCommands::addToZip() {
    // The editor hook is optional; without it the command does nothing.
    if (refusedWhileBusy() || !host_.editorDocument) return;
    const std::string document = host_.editorDocument();
    if (document.empty()) return;
    zip::TOrvoZip& z = *Zip1;
    std::string password = prepareZip();
    const std::optional<QString> name = host_.chooseZipName(QString(), "Add to or create zip file...");
    if (!name) return;
    z.SetZipName(utf8(*name));
    // The entry holds the bare file name; the update rule and the Include
    // options stay as the last zip left them.
    z.FilesList = {document};
    z.Recurse = false;
    z.SetStorePaths(false);
    z.Password = password;
    const std::string failure = writeArchive(Operation::AddToZip);
    z.FilesList.clear();
    endOperation();
    if (!failure.empty()) showError(failure);
}

void ArchiveCommands::unzip(const QString& archive) {
    if (refusedWhileBusy() || archive.isEmpty()) return;
    const std::optional<tools::browse::BrowseResult> chosen = askDestination();
    if (!chosen) return;
    zip::TOrvoZip& z = *Zip1;
    // Without the Overwrite box, each existing file goes to OnPromptForOverwrite.
    z.OverwriteMode = host_.options->overwrite ? zip::TUZOverwriteMode::Always : zip::TUZOverwriteMode::Prompt;
    z.SetZipName(utf8(archive));
    // The destination is derived by unpackDestination from the chosen folder and the archive path.
    z.SetDestDir(unpackDestination(chosen->folder, utf8(archive)));
    // RecreateDirs rebuilds the archive's folders; DoAll extracts every entry.
    z.RecreateDirs = true;
    z.DoAll = true;

    beginOperation(Operation::Unzip);
    std::string failure;
    try {
        runPumped([&z] { z.ExtractArchive(); });
    } catch (const zip::EUserCanceled&) {
        inform(texts::kUnzipAborted);
    } catch (const std::exception& e) {
        failure = e.what();
    }
    // The comment comes after a cancelled extraction too.
    if (failure.empty()) {
        // A comment that cannot be read is skipped, so it never turns a finished extraction into
        // an error.
        try {
            if (z.HasArchiveComment()) inform(texts::kCommentIntro + commentText(z.ArchiveComment()));
        } catch (const std::exception&) {
        }
    }
    // The tree follows the destination only when nothing failed, which includes a cancelled run.
    if (failure.empty() && chosen->followUnzip && host_.followFolder)
        host_.followFolder(QString::fromStdString(chosen->folder));
    // Closing the archive after each unzip leaves the engine without an open archive for the next
    // command.
    z.RecreateDirs = false;
    z.CloseArchive();
    endOperation();
    if (!failure.empty()) showError(failure);
}

void ArchiveCommands::makeExe(const QStringList& items) {
    if (refusedWhileBusy() || items.isEmpty()) return;
    const QFileInfo first(items.first());
    // Only the first item is checked here; later items that are not zips are skipped by the loop.
    if (!first.isFile()) return;
    if (!isZipName(items.first())) {
        tell(texts::kDropZipFile);
        return;
    }
    const std::string stub = host_.programFolder + "/orvo.dat";
    if (!QFileInfo(QString::fromStdString(stub)).isFile()) {
        tell(texts::kStubMissing);
        return;
    }
    zip::TOrvoZip& z = *Zip1;
    beginOperation(Operation::MakeExe);
    std::string failure;
    // count holds the number of archives converted, for the message shown afterwards.
    long count = 0;
    try {
        runPumped([&] {
            for (const QString& item : items) {
                if (!isZipName(item)) continue;
                z.SetZipName(utf8(item));
                // On this desktop an ".exe" is handed to a Windows emulator; ours runs as it is.
                z.MakeSelfExtractingTo(stub, base::pathrules::changeExtension(utf8(item), ".run"));
                ++count;
            }
        });
    } catch (const std::exception& e) {
        failure = e.what();
    }
    // The last archive is closed even when a conversion threw.
    z.CloseArchive();
    endOperation();
    if (!failure.empty()) showError(failure);
    else if (items.size() == 1) inform(texts::kConvertedOne);
    else inform("\r\n" + std::to_string(count) + texts::kConvertedMany);
}

}  // namespace orvo::archive::ui
