/*
 * Implements the writing side of TOrvoZip: setters that keep the path options consistent with one
 * another, and the write operations. WriteArchive and MakeSelfExtractingTo each build a Run and
 * pass it to runWrite. runWrite saves the caller's KeepZipOpen and SortMode, decides between
 * updating and creating, and loads an existing directory. It then plans the steps, writes them
 * through the Run's output, and restores the saved settings on every way out. A self-extracting
 * write carries a stub path and its own target, and empties FilesList while it runs, so only the
 * existing entries are copied.
 */
#include "zip/write/OrvoZip.h"

#include "base/fileattr.h"
#include "base/pathrules.h"
#include "base/posixio.h"
#include "zip/write/writerun.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace orvo::zip {

TOrvoZip::TOrvoZip() = default;
TOrvoZip::~TOrvoZip() = default;

// Turning paths off also clears the two options that depend on them, so volumes or relative paths
// are never left on without stored paths.
void TOrvoZip::SetStorePaths(bool v) {
    storePaths_ = v;
    if (!v) {
        storeVolumes_ = false;
        relativePaths_ = false;
    }
}

// Turning relative paths off leaves StorePaths and Recurse as they were; only turning them on
// forces both.
void TOrvoZip::SetRelativePaths(bool v) {
    relativePaths_ = v;
    if (v) {
        storePaths_ = true;
        Recurse = true;
    }
}

void TOrvoZip::SetStoreVolumes(bool v) {
    storeVolumes_ = v;
    if (v) storePaths_ = true;
}

// For example, "/home/u/src" is kept as "/home/u/src/", and whatever RelativePathList held is
// replaced by that one entry.
void TOrvoZip::SetRootDir(const std::string& dir) {
    rootDir_ = dir;
    if (!rootDir_.empty() && rootDir_.back() != '/') rootDir_ += '/';
    RelativePathList = {rootDir_};
}

// Starts from the nine low bits and clears one bit for each Include property that is false; the
// defaults (hidden and system excluded) give 0x1FF & ~0x02 & ~0x04 = 0x1F9.
uint32_t TOrvoZip::SearchAttributes() const {
    uint32_t mask = 0x1FF;
    if (!IncludeReadOnlyFiles) mask &= ~0x01u;
    if (!IncludeHiddenFiles) mask &= ~0x02u;
    if (!IncludeSysFiles) mask &= ~0x04u;
    if (!IncludeArchiveFiles) mask &= ~0x20u;
    return mask;
}

long TOrvoZip::WriteArchive() {
    Run run(*this);
    run.target = zipName_;
    long count = 0;
    try {
        count = runWrite(run);
    } catch (...) {
        // The completion handler runs after a failure too: it is where the
        // program forgets the password of this operation.
        FilesList.clear();
        // Reports run.filesAdded, the count reached before the failure, then rethrows the original
        // exception.
        if (OnZipComplete) OnZipComplete(*this, run.filesAdded);
        throw;
    }
    FilesList.clear();
    if (OnZipComplete) OnZipComplete(*this, count);
    return count;
}

// For example, "data.zip" is written to "data.exe"; with no archive name set, nothing happens.
void TOrvoZip::MakeSelfExtracting(const std::string& stubPath, bool) {
    if (zipName_.empty()) return;
    MakeSelfExtractingTo(stubPath, base::pathrules::changeExtension(zipName_, ".exe"));
}

void TOrvoZip::MakeSelfExtractingTo(const std::string& stubPath, const std::string& outputPath) {
    if (zipName_.empty()) return;
    Run run(*this);
    run.stubPath = stubPath;
    run.target = outputPath;
    // The archive is copied as it is: nothing from the caller's list is added.
    std::vector<std::string> callerList;
    // The swap empties FilesList for the run so the plan holds only existing entries; both exits
    // swap the caller's list back unchanged, unlike WriteArchive, which clears it.
    callerList.swap(FilesList);
    try {
        runWrite(run);
    } catch (...) {
        FilesList.swap(callerList);
        throw;
    }
    FilesList.swap(callerList);
}

void TOrvoZip::refuseUnwritable(const std::string& archive) {
    // The new archive replaces the old one through the folder, which would
    // get round a file the user may not change. Refused as peers refuse it:
    // by the mode bits first (root ignores them), then by the user's rights.
    if (base::fileattr::isReadOnly(archive, false)) throw EZipFileError(archive + ": the archive is read-only");
    // AT_EACCESS checks against the effective user, whose rights the write will actually use; the
    // errno text gives the reason for the refusal.
    if (::faccessat(AT_FDCWD, archive.c_str(), W_OK, AT_EACCESS) != 0)
        throw EZipFileError(archive + ": " + base::posixio::errnoText(errno));
}

long TOrvoZip::runWrite(Run& run) {
    if (zipName_.empty()) throw EZipFileError("No zip file name given");
    // The caller's values are saved so that restore can put them back; during the run the archive
    // is kept open and no sorting is applied. restore closes the file only when the caller had not
    // asked to keep it open.
    const bool keepOpen = KeepZipOpen;
    const TZipSortMode sortMode = SortMode;
    cancel_ = false;
    busy_ = true;
    KeepZipOpen = true;
    SortMode = TZipSortMode::ByNone;
    auto restore = [&] {
        KeepZipOpen = keepOpen;
        SortMode = sortMode;
        busy_ = false;
        cancel_ = false;
        if (!KeepZipOpen) closeFile();
    };
    try {
        struct stat st{};
        // A self-extracting write always works from the existing archive; otherwise, any stat
        // failure, not only a missing file, makes this a new archive.
        run.update = !run.stubPath.empty() || ::stat(zipName_.c_str(), &st) == 0;
        // Only an in-place update is checked for write rights, since a self-extracting file goes
        // to another path.
        if (run.update && run.stubPath.empty()) refuseUnwritable(zipName_);
        if (run.update) {
            // Loaded tolerantly first (the directory may already be there),
            // then strictly: an archive without end record fails here.
            ensureDirectory(false);
            ensureDirectory(true);
            if (!loaded_) throw EIncompleteZip();
            ArchiveComment();
            run.keptStub = run.stubOfOldArchive();
        }
        run.expandAndPlan();
        bool stopNow = false;
        // An update carries forward the loaded end record; a new archive starts from a default
        // one.
        run.end = run.update ? endCentral_ : TEndCentral();
        if (OnStartZipInfo) {
            // Copied entries are not counted: for example, 3 Keep steps and 2 others report 2.
            const long toAdd = long(std::count_if(run.steps.begin(), run.steps.end(),
                                                  [](const Run::Step& s) { return s.kind != Run::Step::Kind::Keep; }));
            OnStartZipInfo(*this, toAdd, run.totalBytes, run.end, stopNow);
        }
        // Stopping here returns before any output exists, so nothing is written.
        if (stopNow) {
            restore();
            return 0;
        }
        run.openOutput();
        try {
            run.startPipeline();
            run.writeStub();
            run.executePlan();
            // Only a new archive can be dropped for being empty; an update is rewritten even when
            // it added nothing.
            if (!run.update && run.written.empty() && !WriteEmptyArchive) {
                run.abandonOutput();
                restore();
                return 0;
            }
            run.writeCentralDirectory();
            run.finishOutput();
        } catch (...) {
            run.abandonOutput();
            throw;
        }
        // A self-extracting file is a different file, so the loaded directory keeps describing
        // ZipName.
        if (run.stubPath.empty()) run.adoptNewDirectory();
        if (OnTotalPercentDone) OnTotalPercentDone(*this, 100);
        // Sources are deleted only after the archive is complete; a file whose handler sets skip
        // is kept.
        if (Dispose) {
            for (const std::string& path : run.addedFiles) {
                bool skip = false;
                if (OnDisposeFile) OnDisposeFile(*this, path, skip);
                if (!skip) ::unlink(path.c_str());
            }
        }
    } catch (...) {
        restore();
        throw;
    }
    restore();
    return run.filesAdded;
}

}  // namespace orvo::zip
