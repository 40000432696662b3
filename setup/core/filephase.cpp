// The file phase of RunInstallation: each [Files] entry from its cabinet.
#include "base/pathrules.h"
#include "base/utf8.h"
#include "setup/core/cabinet.h"
#include "setup/core/fileversion.h"
#include "setup/core/installsteps.h"
#include "setup/core/langfile.h"
#include "setup/core/session.h"
#include "setup/core/setupfolder.h"

#include <cerrno>
#include <chrono>
#include <cmath>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace setup {
namespace {

// The answer that stands for every later existing file.
enum class ChoiceForAll { None, OverwriteAll, SkipAll };

// lstat is used, so a dangling symlink still counts as an existing file.
bool exists(const std::string& path) {
    struct stat st{};
    return ::lstat(path.c_str(), &st) == 0;
}

// lround rounds halves away from zero; this is the R in the formula below.
long round(double v) { return std::lround(v); }

// position = R(100 i / N) + R(b R(100 / N) / (Lk + 1))
int progressPosition(long long i, long long n, uint64_t copied, uint64_t length) {
    const long share = round(100.0 / double(n));
    // For example, with i=2, n=10 and 500 of 999 bytes copied, share is 10 and the result is 20 +
    // round(5000/1000) = 25. With n=3 and i=2 near the end, it is 67 + 33 = 100. The +1 keeps a
    // zero length from dividing by zero.
    return int(round(100.0 * double(i) / double(n)) + round(double(copied) * double(share) / double(length + 1)));
}

bool isLibrary(const std::string& path) {
    const std::string ext = base::pathrules::extensionOf(path);
    return base::utf8::equalsNoCase(ext, ".dll") || base::utf8::equalsNoCase(ext, ".ocx");
}

class FilePhase {
public:
    explicit FilePhase(InstallRun& run)
        : run_(run), s_(run.session), cab_(s_.setupFile(kFileCabinetName)), asRoot_(s_.environment().isRoot) {}

    void run() {
        const long long count = s_.script().integer(keys::FilesCount);
        // With no entries the package is never opened.
        if (count <= 0) return;
        // The package stays open for the whole phase.
        std::optional<PayloadReader> payload;
        try {
            payload.emplace(s_.data().exePath, s_.data().payloadPointer);
        } catch (const std::exception&) {
            // copyFailed never returns, so payload is engaged before the loop runs.
            copyFailed();
        }
        for (long long i = 0; i < count; ++i) {
            auto entry = fileEntry(s_.script(), i);
            // Missing entries take nothing from the package, and the payload pointer does not
            // move.
            if (entry.status == FileEntryResult::Status::Missing) continue;
            if (entry.status == FileEntryResult::Status::Corrupt) {
                run_.job.prompts().error("Error", kCorruptEntryText);
                run_.abort();
            }
            installOne(*payload, entry.entry, i, count);
            // This also runs for entries that installOne skipped, so the next entry starts at its
            // own cabinet.
            payload->advance(entry.entry.cabinetLength);
        }
    }

private:
    [[noreturn]] void copyFailed() {
        run_.job.prompts().error("Setup", FormatMessageText(kCabinetCopyErrorText, cab_));
        run_.abort();
    }

    // Installs one entry; returning (whether installed or skipped) moves the payload pointer on.
    void installOne(PayloadReader& payload, const FileEntry& entry, long long index, long long count) {
        const std::string target = pathField(s_.expand(entry.target));
        ExistMode mode = entry.existMode;
        run_.view.file(shortPathForDisplay(target));

        const bool existed = exists(target);
        bool replace = false;
        if (existed) {
            // The question is asked only while no for-all choice stands. ask can change mode for
            // this file.
            if (all_ == ChoiceForAll::None && mode == ExistMode::Ask && !ask(target, mode)) return;
            if (mode == ExistMode::Skip || all_ == ChoiceForAll::SkipAll) return;
            // Replaced below by a rename: an extraction that fails leaves the old file.
            replace = mode == ExistMode::Overwrite || all_ == ChoiceForAll::OverwriteAll;
        }

        const bool record = run_.keepsLog() && entry.record;
        // Each folder created is recorded for the uninstaller only when the entry is recorded.
        auto failed = createMissingFolders(target, false, asRoot_, [&](const std::string& folder) {
            if (record) run_.log.record(UninstallLog::List::Folders, folder);
        });
        if (failed) {
            run_.showError(13, "Error creating directory:", *failed);
            run_.abort();
        }

        uint64_t copied = 0;
        try {
            // The callback runs per copied block, reporting progress out of 100 and checking
            // cancellation on each block.
            payload.copyCabinet(entry.cabinetLength, cab_, [&](size_t block) {
                copied += block;
                run_.job.progress(uint64_t(progressPosition(index, count, copied, entry.cabinetLength)), 100);
                if (run_.job.cancelled()) run_.abort();
            });
        } catch (const SetupAborted&) {
            // An abort is rethrown so that the generic catch below does not report it as a copy
            // failure.
            throw;
        } catch (const std::exception&) {
            copyFailed();
        }

        // The cabinet has already been copied, so a file that is not newer is skipped only after
        // its data was read.
        if (mode == ExistMode::OverwriteIfNewer && existed && !replace && !packedCopyIsNewer(target)) return;

        // The loop repeats until extraction succeeds, Ignore marks the run as having errors and
        // skips the log entry, or Abort ends the run.
        for (;;) {
            try {
                ExtractCabinet(cab_, base::pathrules::parentOf(target), asRoot_);
                break;
            } catch (const CabinetError&) {
                // A library in use cannot be unregistered here; the pause stays.
                if (isLibrary(target)) std::this_thread::sleep_for(std::chrono::milliseconds(300));
                const auto answer = run_.job.prompts().retryIgnoreAbort(
                    "Setup", run_.messageText(14, "Error creating file:", target));
                if (answer == base::RetryAnswer::Abort) run_.abort();
                if (answer == base::RetryAnswer::Ignore) {
                    run_.errors = true;
                    return;
                }
            }
        }
        if (record) run_.log.record(UninstallLog::List::Files, target);
    }

    // The exist-mode question; false when the file is to be passed over.
    bool ask(const std::string& target, ExistMode& mode) {
        const std::string text = FormatMessageText(s_.language().text("Messages", 12), target);
        switch (run_.job.prompts().overwrite("Setup", text)) {
        case base::OverwriteAnswer::Yes: mode = ExistMode::Overwrite; return true;
        case base::OverwriteAnswer::No: mode = ExistMode::Skip; return true;
        case base::OverwriteAnswer::None:
            all_ = ChoiceForAll::SkipAll;
            mode = ExistMode::Skip;
            return true;
        case base::OverwriteAnswer::All:
            all_ = ChoiceForAll::OverwriteAll;
            mode = ExistMode::Overwrite;
            return true;
        case base::OverwriteAnswer::Cancel: break;
        }
        // Closed without an answer: the close question decides.
        if (run_.job.prompts().yesNo(s_.expandedText("Messages", 0), s_.expandedText("Messages", 1))) run_.abort();
        return false;
    }

    // The packed copy, extracted apart (never over the setup data's own files),
    // against the installed file.
    bool packedCopyIsNewer(const std::string& target) {
        const std::string folder = s_.setupFile("newer");
        // The folder is removed both before and after, so no file from an earlier entry is ever
        // compared.
        RemoveSetupFolder(folder);
        bool newer = true;
        try {
            const auto written = ExtractCabinet(cab_, folder);
            // An empty extraction counts as newer, and only the first written file is compared.
            newer = written.empty() || IsNewerFile(written.front(), target);
        } catch (const CabinetError&) {
            // The extraction below meets the same fault and asks what to do.
        }
        RemoveSetupFolder(folder);
        return newer;
    }

    InstallRun& run_;
    SetupSession& s_;
    const std::string cab_;
    const bool asRoot_;
    ChoiceForAll all_ = ChoiceForAll::None;
};

}  // namespace

std::optional<std::string> createMissingFolders(const std::string& path, bool lastIsFolder, bool asRoot,
                                                const std::function<void(const std::string&)>& created) {
    // The added slash makes the last component a prefix, so it gets created too.
    const std::string full = lastIsFolder ? path + "/" : path;
    // The search starts at index 1, so "/" itself is never tried. For "/a/b/c.txt" the prefixes
    // are "/a" and "/a/b".
    for (size_t at = full.find('/', 1); at != std::string::npos; at = full.find('/', at + 1)) {
        const std::string prefix = full.substr(0, at);
        struct stat st{};
        // Empty prefixes and prefixes ending in a slash (from "//") are skipped, as are existing
        // directories. An existing non-directory makes mkdir fail.
        if (prefix.empty() || prefix.back() == '/' || (::stat(prefix.c_str(), &st) == 0 && S_ISDIR(st.st_mode)))
            continue;
        // The first folder that cannot be made is returned. Folders made before it stay and have
        // already been reported. 0777 is subject to the umask.
        if (::mkdir(prefix.c_str(), asRoot ? 0755 : 0777) != 0) return prefix;
        // Root folders get exactly 0755 whatever the umask is; the chmod result is ignored.
        if (asRoot) ::chmod(prefix.c_str(), 0755);
        created(prefix);
    }
    return std::nullopt;
}

void installFiles(InstallRun& run) { FilePhase(run).run(); }

}  // namespace setup
