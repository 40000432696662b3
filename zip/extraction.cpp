// Extraction: selection and totals, then per entry the target, the password
// check, the overwrite decision and the layered decode into a temporary file
// that replaces the target only after the entry checked good.
#include "zip/OrvoUnZip.h"

#include "base/fileattr.h"
#include "base/posixio.h"
#include "base/pathrules.h"
#include "base/utf8.h"
#include "zip/decoders.h"
#include "zip/entryoutput.h"
#include "zip/entryreader.h"
#include "zip/extracttarget.h"
#include "zip/overlaps.h"
#include "zip/ziptime.h"
#include "zip/zipwildcard.h"

#include <cmath>
#include <sys/stat.h>

namespace orvo::zip {

namespace {

// Rounds to the nearest percent and caps at 100; 1 of 3 gives 33, and a zero total gives 0.
int percentOf(uint64_t done, uint64_t total) {
    if (total == 0) return 0;
    double p = std::round(double(done) * 100.0 / double(total));
    return int(std::min(p, 100.0));
}

// Restores the operation state on every exit path.
struct OperationGuard {
    TOrvoUnZip& zip;
    bool& busy;
    std::atomic<bool>& cancel;
    bool keepOpen;
    std::function<void()> atEnd;
    // Runs on return and on exception: clears cancel and busy, restores the saved KeepZipOpen,
    // then runs the end action.
    ~OperationGuard() {
        cancel = false;
        busy = false;
        // Restored before atEnd runs, so its closeFile check sees the caller's setting and not the
        // temporary true.
        zip.KeepZipOpen = keepOpen;
        if (atEnd) atEnd();
    }
};

}  // namespace

long TOrvoUnZip::ExtractArchive() { return runExtraction(false); }
long TOrvoUnZip::TestArchive() { return runExtraction(true); }

// Reports the error to OnEntryError and removes the entry's size from the total; the min keeps
// total from wrapping below zero.
TOrvoUnZip::EntryResult TOrvoUnZip::entryFailed(long index, const EOrvoZipException& error, uint64_t& total,
                                                uint64_t size) {
    OnEntryError(*this, index, error);
    total -= std::min(total, size);
    return EntryResult::Skipped;
}

void TOrvoUnZip::skip(TSkipReason reason, const std::string& name, long index) {
    bool retry = false;
    if (OnSkippingFile) OnSkippingFile(*this, reason, name, index, retry);
}

// Serves both extraction and testing: selects entries, reports totals, then handles each selected
// entry and repeats one whenever it asks for a retry. OnUnZipComplete is called once with the
// count, also when an exception escapes.
long TOrvoUnZip::runExtraction(bool testOnly) {
    cancel_ = false;
    busy_ = true;
    long count = 0;
    folderModes_.clear();
    // The guard saves KeepZipOpen before it is forced true, so the archive stays open across all
    // entries and is closed afterwards only if the caller wanted that.
    OperationGuard guard{*this, busy_, cancel_, KeepZipOpen, [&] {
                             applyFolderPermissions(folderModes_);
                             overlaps_.clear();
                             FilesList.clear();
                             if (!KeepZipOpen) closeFile();
                         }};
    KeepZipOpen = true;
    try {
        ensureDirectory(false);
        ensureDirectory(true);
        if (!testOnly && !destDir_.empty() && !base::posixio::makePath(destDir_)) {
            // Nothing can be created there; every entry will be skipped as uncreatable.
        }

        // Selection and totals.
        uint64_t total = 0;
        long selected = 0;
        for (const EntryPtr& e : entries_.items()) {
            // With DoAll every entry starts selected; otherwise only a pattern match selects it.
            e->MatchFlag = DoAll;
            // Folder entries are selected only when RecreateDirs is set.
            if (e->isFolder() && !RecreateDirs) {
                e->MatchFlag = false;
                continue;
            }
            if (!DoAll) {
                // The engine's own match, sets like <a-c> included; it ignores case.
                const std::string name = e->fullName();
                for (const std::string& p : FilesList)
                    if (zipWildcardMatch(p, name)) e->MatchFlag = true;
            }
            if (e->MatchFlag) {
                // Totals count the uncompressed sizes of selected entries; selecting entries of
                // 100 and 300 bytes gives a total of 400.
                total += e->uncompressedSize64();
                ++selected;
            }
        }
        // Computed once per run and indexed by entry position, which is how extractEntry reads it.
        overlaps_ = overlappingEntries(*parts_, entries_);
        bool stop = false;
        if (OnStartUnZipInfo) OnStartUnZipInfo(*this, selected, total, stop);
        // A handler that asks to stop ends the run with zero extracted, before any entry is
        // touched.
        if (stop) {
            if (OnUnZipComplete) OnUnZipComplete(*this, 0);
            return 0;
        }

        uint64_t done = 0;
        for (long i = 0; i < long(entries_.count()); ++i) {
            if (!entries_.at(i).MatchFlag) continue;
            for (;;) {
                uint64_t before = done;
                EntryResult r = extractEntry(i, testOnly, total, done);
                if (r == EntryResult::Retry) {
                    // A retry after a new password undoes the entry's progress and runs the same
                    // entry again.
                    done = before;
                    continue;
                }
                if (r == EntryResult::Extracted) ++count;
                break;
            }
        }
    } catch (...) {
        // The completion event still fires with the count so far before the exception propagates.
        if (OnUnZipComplete) OnUnZipComplete(*this, count);
        throw;
    }
    if (OnUnZipComplete) OnUnZipComplete(*this, count);
    return count;
}

TOrvoUnZip::EntryResult TOrvoUnZip::extractEntry(long index, bool testOnly, uint64_t& total, uint64_t& done) {
    const TZipHeaderInfo entry = entries_.at(index);  // a copy: handlers may look at the directory
    const uint64_t size = entry.uncompressedSize64();
    auto skipped = [&](TSkipReason reason, const std::string& name) {
        skip(reason, name, index);
        // Skipped entries leave the total, so later total percentages are measured against what
        // remains.
        total -= std::min(total, size);
        return EntryResult::Skipped;
    };

    // Data shared with another entry counts as damage: it is raised when there is no OnEntryError
    // handler, otherwise reported and skipped.
    if (overlaps_[size_t(index)]) {
        EBadZipFile bomb(entry.fullName() +
                         ": damaged archive, its data overlaps another entry's (possible zip bomb)");
        if (!OnEntryError) throw bomb;
        return entryFailed(index, bomb, total, size);
    }

    std::string target;
    if (!testOnly) {
        auto path = entryTargetPath(destDir_, entry.Directory, entry.FileName, RecreateDirs, RelativePathList);
        // The target is dropped when noLinksBelow rejects it for the destination, and the entry is
        // then skipped as uncreatable.
        if (path && !noLinksBelow(destDir_.empty() ? "." : destDir_, *path)) path.reset();
        if (entry.isFolder()) {
            // Folder entry (only selected with RecreateDirs). A read-only bit
            // is not applied: on the system the archives come from it does not
            // stop files being created inside, here it would.
            if (!path) return skipped(TSkipReason::srCreateError, entry.fullName());
            if (!base::posixio::makePath(*path)) return skipped(TSkipReason::srCreateError, *path);
            // A Unix folder's own permissions come at the end.
            if (RetainAttributes)
                if (auto mode = unixPermissions(entry.VersionMadeBy, entry.ExternalAttributes))
                    folderModes_.emplace_back(*path, *mode);
            return EntryResult::Extracted;
        }
        if (!path) return skipped(TSkipReason::srCreateError, entry.fullName());
        target = *path;
    } else if (entry.isFolder()) {
        // In test mode a folder has no data and counts as extracted.
        return EntryResult::Extracted;
    }

    bool skipIt = false;
    std::string fname = testOnly ? entry.fullName() : target;
    if (OnStartUnZip) OnStartUnZip(*this, index, fname, skipIt);
    if (skipIt) return skipped(TSkipReason::srSkippedInStartZip, fname);
    if (!testOnly) {
        // OnStartUnZip may change fname, and the target follows that change.
        target = fname;
        std::string folder = base::pathrules::parentOf(target);
        // Parent folders are created first; if that fails, the entry is skipped.
        if (!folder.empty() && !base::posixio::makePath(folder)) return skipped(TSkipReason::srCreateError, target);
    }

    EntryReader reader(*parts_, entry);
    // Without a local header no password is checked and nothing is decoded; the entry then fails
    // its check.
    bool haveLocal = reader.open();

    // Password check: the current password in each of its byte forms; a wrong
    // one asks the handler for another until it gives none or the same.
    std::vector<std::string> forms;
    if (entry.isEncrypted() && haveLocal) {
        for (;;) {
            // Every byte form that passes the header check is kept and tried in turn, since
            // passing the check does not prove the form right.
            for (const std::string& f : passwordForms())
                if (reader.passwordMatches(f)) forms.push_back(f);
            if (!forms.empty()) break;
            std::string newPassword = Password;
            if (OnBadPassword) OnBadPassword(*this, index, newPassword);
            // A handler that leaves the password unchanged, or no handler at all, ends the loop by
            // skipping the entry.
            if (newPassword == Password) return skipped(TSkipReason::srBadPassword, fname);
            Password = newPassword;
        }
    }
    // An unencrypted entry, or one without a local header, still gets one pass with an empty
    // password.
    if (forms.empty()) forms.push_back(std::string());

    // Overwrite decision.
    if (!testOnly) {
        struct stat st{};
        // Always skips the decision; under any other mode an existing target must earn its
        // replacement.
        if (::lstat(target.c_str(), &st) == 0 && OverwriteMode != TUZOverwriteMode::Always) {
            bool overwrite = false;
            time_t entryTime = dosDateTimeToUnix(entry.DosDateTime);
            switch (OverwriteMode) {
            case TUZOverwriteMode::Never: break;
            // ifNewer replaces only when the entry's time is later than the file's modification
            // time, for example an entry from noon over a file from the morning.
            case TUZOverwriteMode::ifNewer: overwrite = entryTime > st.st_mtime; break;
            case TUZOverwriteMode::ifOlder: overwrite = entryTime < st.st_mtime; break;
            case TUZOverwriteMode::Prompt:
                // Without a prompt handler, a yes/no dialog decides.
                if (OnPromptForOverwrite) OnPromptForOverwrite(*this, overwrite, index, target);
                else overwrite = Ui.askYesNo("File Exists Alert", "Replace existing file " + entry.FileName + "?");
                break;
            case TUZOverwriteMode::Always: overwrite = true; break;
            }
            if (!overwrite) return skipped(TSkipReason::srNoOverwrite, target);
        }
        // Root ignores permission bits, so a read-only target is refused explicitly.
        if (::lstat(target.c_str(), &st) == 0) {
            // An existing folder at the target path cannot be replaced by a file.
            if (S_ISDIR(st.st_mode)) return skipped(TSkipReason::srCreateError, target);
            if (base::fileattr::isReadOnly(target, false)) {
                // With ReplaceReadOnly the read-only bit is cleared first; if that fails, or the
                // option is off, the entry is skipped.
                if (!ReplaceReadOnly || !base::fileattr::applyReadOnly(target, false))
                    return skipped(TSkipReason::srCreateError, target);
            }
        }
    }

    const bool supported = isSupportedMethod(entry.Method);
    // An unsupported method is not decoded: the outcome keeps its defaults and the check below
    // judges it.
    if (!supported) Ui.showMessage("Zip Error", "Unknown Compression Method");

    auto beforeBlock = [this] {
        // Events and cancellation are checked only with DoProcessMessages, before each input
        // block.
        if (DoProcessMessages) {
            pumpMessages();
            checkCancel();
        }
    };
    const uint64_t doneBefore = done;
    auto afterBlock = [&](uint64_t written) {
        // Example: doneBefore 1000, written 250, size 500 and total 4000 give 50% for the file and
        // 31% overall.
        done = doneBefore + written;
        if (OnFilePercentDone) OnFilePercentDone(*this, percentOf(written, size));
        if (OnTotalPercentDone) OnTotalPercentDone(*this, percentOf(done, total));
    };

    uint32_t crc = 0;
    bool good = false;
    for (const std::string& password : forms) {
        std::optional<PendingFile> pending = testOnly ? std::optional<PendingFile>() : PendingFile::create(target);
        if (!testOnly && !pending) return skipped(TSkipReason::srCreateError, target);
        EntryReader::Outcome out;
        bool complete = true;
        if (haveLocal && supported) {
            // In test mode the descriptor is -1, but the null sink is used instead of this one.
            FdSink fileSink(testOnly ? -1 : pending->fd());
            NullSink nullSink;
            BlockSink& sink = testOnly ? static_cast<BlockSink&>(nullSink) : fileSink;
            try {
                out = reader.decode(password, sink, beforeBlock, afterBlock);
                complete = !out.overran;  // longer than recorded: fails its check below
            } catch (const EZCompressionError&) {
                if (!entry.isEncrypted()) {
                    // Unencrypted damage is real damage: progress is undone, the partial file is
                    // dropped, and the error says how far decoding got.
                    const uint64_t reached = done - doneBefore;
                    done = doneBefore;
                    pending.reset();
                    EZCompressionError damaged(entry.fullName() + ": damaged compressed data (error after " +
                                               std::to_string(reached) + " of " + std::to_string(size) + " bytes)");
                    if (!OnEntryError) throw damaged;
                    return entryFailed(index, damaged, total, size);
                }
                // One wrong password in 256 passes the check byte and then
                // decrypts to garbage the decoder refuses: for an encrypted
                // entry that is a failed check, not the end of the extraction.
                complete = false;
                out.authOk = false;
            }
        }
        crc = out.crc;
        // The data must end exactly at the declared size: shorter is as
        // damaged as longer, whatever its CRC.
        good = complete && haveLocal && out.authOk && out.written == size &&
               (entry.Crc32 == 0 || out.crc == entry.Crc32);
        // A recorded CRC of zero is accepted without comparison, but size, completeness and
        // authentication still decide.
        if (!good) {
            done = doneBefore;
            continue;  // the pending file goes; the next byte form gets its chance
        }
        if (pending) {
            // The read-only and Unix mode settings are applied only with RetainAttributes.
            const bool readOnly = RetainAttributes && (entry.ExternalAttributes & base::fileattr::ReadOnly);
            std::optional<mode_t> unixMode;
            if (RetainAttributes) unixMode = unixPermissions(entry.VersionMadeBy, entry.ExternalAttributes);
            pending->finish(dosDateTimeToUnix(entry.DosDateTime), complete, unixMode, readOnly);
            // commit replaces the target only now, after the data checked good.
            if (!pending->commit()) return skipped(TSkipReason::srCreateError, target);
        }
        break;
    }

    if (good) {
        if (OnEndUnZip) OnEndUnZip(*this, index, fname);
        // Progress advances by the full declared size.
        done = doneBefore + size;
        return EntryResult::Extracted;
    }
    done = doneBefore;
    if (entry.isEncrypted()) {
        std::string newPassword = Password;
        if (OnBadPassword) OnBadPassword(*this, index, newPassword);
        // A new password from the handler makes runExtraction run this entry again from the start.
        if (newPassword != Password) {
            Password = newPassword;
            return EntryResult::Retry;
        }
        return skipped(TSkipReason::srBadPassword, fname);
    }
    // An unencrypted failure reports the computed and the recorded CRC, then leaves the total.
    if (OnBadCRC) OnBadCRC(*this, crc, entry.Crc32, index);
    total -= std::min(total, size);
    return EntryResult::Skipped;
}

}  // namespace orvo::zip
