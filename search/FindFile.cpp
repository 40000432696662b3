/*
 * Runs a file search over a copy of the criteria, either inline on a PumpingJob or as a WorkerJob
 * whose end is handled through the owner poster. Execute copies criteria_ into active_ and works
 * out what the walk needs: the bits that keep folders out, whether metadata must be read, and the
 * UTC offset. Search then walks each target path with the recursive ScanFolder. ScanFolder matches
 * masks against names, reads metadata only when needed, can hand content tests to a ContentPool,
 * and opens deep subfolders through descriptor anchors. End clears the run state and raises
 * OnSearchFinish.
 */
#include "search/FindFile.h"

#include "search/chartables.h"
#include "search/contentpool.h"
#include "search/daycount.h"
#include "search/direnum.h"
#include "search/maskmatch.h"

#include "base/posixio.h"

#include <fcntl.h>
#include <optional>
#include <stdexcept>
#include <thread>
#include <vector>

namespace search {

namespace {
// Bits whose required absence keeps a subfolder from being entered: Hidden,
// System, Device, Temporary, Offline, Encrypted, Virtual.
constexpr uint32_t kFolderExclusionBits = 0x15146;
// The only one of them a real folder here can have besides Hidden (a name
// rule) is Encrypted, which needs the folder's metadata.
constexpr uint32_t kBitsNeedingMetadata = kFolderExclusionBits & ~(attr::Hidden | attr::System | attr::Device);
// Bytes of path below an anchor before a deeper folder becomes the next one:
// with a name of at most 255 bytes on top, far from the 4096 of PATH_MAX.
constexpr size_t kAnchorDistance = 2048;
}  // namespace

TFindFile::TFindFile(base::IOwnerPoster* poster) : poster_(poster) {
    CharTables::get();  // built once, before any search thread reads them
}

TFindFile::~TFindFile() {
    // destroying_ keeps DoSearchFinish silent during the end that the stop below brings about.
    destroying_ = true;
    stopAndWait();
    // The worker job drops its end with it.
    worker_.reset();
    active_.reset();
}

void TFindFile::stopAndWait() {
    Abort();
    if (worker_) worker_->wait();
}

void TFindFile::Execute() {
    if (busy_) return;
    busy_ = true;
    // Reset so that an Abort from an earlier run cannot cancel this one.
    abortBeforeStart_ = false;
    try {
        // The run works on this copy, so changes to Criteria during a search do not affect it.
        active_ = std::make_unique<TSearchCriteria>(criteria_);
        const TAttributesCriteria& a = active_->Attributes();
        // Only bits that must be absent can keep a subfolder out.
        folderExclusion_ = a.mustHaveNone() & kFolderExclusionBits;
        const uint32_t tested = a.mustHaveAll() | a.mustHaveNone() | a.mustHaveAny() | a.mustLackAny();
        // Metadata is read when a tested attribute bit is one the listing cannot supply, or when a
        // time or size range is set; otherwise kind and name decide.
        needMetadata_ = (tested & DirEnum::kMetadataBits) || active_->TimeStamp().active() ||
                        active_->Size().Min() != 0 || active_->Size().Max() != 0;
        // Taken once, so every stamp in one run is converted with the same offset.
        utcOffset_ = daycount::localOffsetNow();
        DoSearchBegin();
        auto search = [this](base::JobContext& job) { Search(job); };
        // Abort and Aborted go by lastThreaded_, so changing Threaded during a run does not send
        // them to the wrong job.
        lastThreaded_ = threaded_;
        if (threaded_) {
            if (!poster_) throw std::logic_error("A threaded search needs an owner poster");
            if (!worker_ || workerPoster_ != poster_) {
                worker_ = std::make_unique<base::WorkerJob>(*poster_);
                workerPoster_ = poster_;
            }
            worker_->start(search, {{}, [this](const base::JobEnd& end) {
                                        // The error is raised before End, so OnSearchError comes
                                        // before OnSearchFinish.
                                        if (end.kind == base::JobEnd::Kind::Failed && OnSearchError)
                                            OnSearchError(*this, end.error);
                                        End();
                                    }});
            // An Abort from OnSearchBegin came before the job existed; it is applied to the job
            // just started.
            if (abortBeforeStart_) worker_->cancel();
            // End runs from the job's end handler, so Execute returns while Busy is still true.
            return;
        }
        inline_.run([this, &search](base::JobContext& job) {
            if (abortBeforeStart_) inline_.cancel();
            search(job);
        });
    } catch (...) {
        End();
        throw;
    }
    End();
}

void TFindFile::Abort() {
    if (!busy_) return;
    abortBeforeStart_ = true;  // for an Abort from OnSearchBegin
    if (lastThreaded_) {
        if (worker_) worker_->cancel();
    } else {
        inline_.cancel();
    }
}

bool TFindFile::Aborted() const {
    // False before any worker has been made.
    if (lastThreaded_) return worker_ && worker_->cancelRequested();
    return inline_.cancelRequested();
}

void TFindFile::Search(base::JobContext& job) {
    job_ = &job;
    // job_ is cleared on any exit, so stopping() is false outside a search.
    struct Clear {
        base::JobContext*& job;
        ~Clear() { job = nullptr; }
    } clear{job_};
    std::optional<ContentPool> pool;
    const unsigned cores = std::thread::hardware_concurrency();
    // The pool is used only with a phrase and more than one core; it gets one worker fewer than
    // the core count, e.g. 7 on 8 cores.
    if (parallelContent_ && !active_->Content().Phrase().empty() && cores > 1)
        pool.emplace(active_->Content(), cores - 1, job);
    pool_ = pool ? &*pool : nullptr;
    // pool_ points into the local optional, so it is cleared before the pool is destroyed.
    struct PoolGuard {
        ContentPool*& pool;
        ~PoolGuard() { pool = nullptr; }
    } guard{pool_};

    const TTargetPaths& targets = active_->Files().TargetPaths();
    for (const TTargetPath& t : targets) {
        if (stopping()) break;
        // ScanFolder increments level_ on entry, so each target folder is level 1.
        level_ = 0;
        target_ = &t;
        ScanFolder(t.Folder, FolderAnchor{AT_FDCWD, 0});
    }
    // Results still in the pool are delivered here; DoFileMatch drops them if the search was
    // stopped.
    if (pool) pool->finish([this](const std::string& folder, const TDirEntry& e) { DoFileMatch(folder, e); });
}

void TFindFile::ScanFolder(const std::string& folder, const FolderAnchor& anchor) {
    if (stopping()) return;
    ++level_;
    struct LevelGuard {
        int& level;
        ~LevelGuard() { --level; }
    } guard{level_};

    // fiNone and fiJustSubfolders still match files here; fiNone and fiJustThis still descend.
    const TFolderIgnore answer = DoFolderChange(folder);
    const TTargetPath& target = *target_;
    // The path is opened relative to the anchor, without its first prefix bytes.
    DirEnum dir(anchor.fd, folder.substr(anchor.prefix));
    std::shared_ptr<OpenFolder> openFolder;  // for content tests that outlast this call
    const auto deliver = [this](const std::string& f, const TDirEntry& e) { DoFileMatch(f, e); };

    if ((answer == fiNone || answer == fiJustSubfolders) && level_ >= int(target.MinLevel)) {
        // Each mask makes its own pass over the names, so a name that matches several masks is
        // handled once per mask.
        for (const std::string& mask : target.FileMasks) {
            const MaskMatcher matches(mask);
            for (const DirEnum::Name& n : dir.names()) {
                if (stopping()) return;
                if (!matches(n.name)) continue;
                // When the criteria look only at bits the entry's kind and name
                // decide, the metadata is read for accepted entries alone.
                const uint32_t known = needMetadata_ ? DirEnum::kUnknownWord : DirEnum::wordFromKind(n);
                TDirEntry entry;
                if (known == DirEnum::kUnknownWord) {
                    if (!dir.read(n.name, entry)) continue;  // gone meanwhile
                } else {
                    entry.Name = n.name;
                    entry.Attributes = known;
                    entry.FolderFd = dir.fd();
                }
                if (pool_) {
                    if (stopping()) return;
                    // The cheaper tests run on the walk thread; only entries that pass go to the
                    // pool.
                    if (!active_->MatchesBeforeContent(folder, entry)) continue;
                    // One descriptor is duplicated per folder and shared by all its pooled
                    // entries, because the listing is closed before the pool may use it. If
                    // duplication fails, entries take the inline path below.
                    if (!openFolder) {
                        openFolder = std::make_shared<OpenFolder>();
                        openFolder->path = folder;
                        openFolder->fd = base::posixio::UniqueFd(::fcntl(dir.fd(), F_DUPFD_CLOEXEC, 0));
                    }
                    if (openFolder->fd) {
                        pool_->submit(openFolder, std::move(entry), known != DirEnum::kUnknownWord, deliver);
                        continue;
                    }
                }
                // On the inline path, entries that so far carry only the word from their kind are
                // read in full after they pass, so the match handler gets size and stamps; an
                // entry gone meanwhile is skipped.
                if (!IsAcceptable(folder, entry)) continue;
                if (known != DirEnum::kUnknownWord && !dir.read(n.name, entry)) continue;
                DoFileMatch(folder, entry);
            }
        }
    }

    if (!target.Subfolders || !(answer == fiNone || answer == fiJustThis)) return;
    // A MaxLevel of 0 means no limit. With MaxLevel 2, the target (level 1) and its children
    // (level 2) are scanned, and grandchildren are not.
    if (target.MaxLevel != 0 && int(target.MaxLevel) <= level_) return;
    // Symbolic links to folders are reported like any entry but never entered:
    // they can loop.
    std::vector<std::string> subfolders;
    for (const DirEnum::Name& n : dir.names()) {
        if (n.kind == DirEnum::Kind::Folder) {
            // Hidden is decided by name alone: a leading dot.
            if ((folderExclusion_ & attr::Hidden) && n.name[0] == '.') continue;
            if (folderExclusion_ & kBitsNeedingMetadata) {
                TDirEntry e;
                // A folder whose metadata cannot be read is not entered.
                if (!dir.read(n.name, e) || (e.Attributes & folderExclusion_)) continue;
            }
        } else if (n.kind == DirEnum::Kind::Unknown) {
            TDirEntry e;
            if (!dir.read(n.name, e)) continue;
            // An entry of unknown kind is entered only if its metadata shows a directory that is
            // not a reparse point.
            if (!(e.Attributes & attr::Directory) || (e.Attributes & attr::ReparsePoint)) continue;
            if (e.Attributes & folderExclusion_) continue;
        } else {
            continue;
        }
        subfolders.push_back(n.name);
    }
    // A path longer than the system takes (4096 bytes) cannot be opened
    // whole: well before that, this folder becomes the anchor below which
    // its subfolders are opened.
    FolderAnchor below = anchor;
    base::posixio::UniqueFd held;
    // Example: a folder 2100 bytes past its anchor becomes the new anchor, and its children are
    // opened by name alone. If duplication fails, the old anchor stays.
    if (!subfolders.empty() && folder.size() - anchor.prefix > kAnchorDistance) {
        held.reset(::fcntl(dir.fd(), F_DUPFD_CLOEXEC, 0));
        if (held) below = FolderAnchor{held.get(), folder.size()};
    }
    // The listing is closed before descending, so the open descriptors do not grow with depth
    // beyond the anchors held.
    dir.close();
    for (const std::string& name : subfolders) {
        if (stopping()) break;
        // folder already ends in "/", so appending name and "/" keeps that form.
        ScanFolder(folder + name + "/", below);
    }
}

void TFindFile::End() {
    // busy_ is cleared before OnSearchFinish, so the handler can start another search.
    active_.reset();
    target_ = nullptr;
    busy_ = false;
    DoSearchFinish();
}

void TFindFile::DoSearchBegin() {
    if (OnSearchBegin) OnSearchBegin(*this);
}

void TFindFile::DoSearchFinish() {
    if (OnSearchFinish && !destroying_) OnSearchFinish(*this);
}

TFolderIgnore TFindFile::DoFolderChange(const std::string& folder) {
    TFolderIgnore answer = fiNone;
    // Without a handler, or once stopping, the folder is treated as fiNone.
    if (stopping() || !OnFolderChange) return answer;
    OnFolderChange(*this, folder, answer);
    return answer;
}

void TFindFile::DoFileMatch(const std::string& folder, const TDirEntry& entry) {
    if (stopping() || !OnFileMatch) return;
    TFileDetails d;
    d.Folder = folder;
    d.Name = entry.Name;
    d.Attributes = entry.Attributes;
    d.Size = entry.Size;
    // Stamps are shifted by the offset taken in Execute before they become day counts.
    d.CreatedTime = daycount::fromLocalSeconds(daycount::localSeconds(entry.CreationTime, utcOffset_));
    d.ModifiedTime = daycount::fromLocalSeconds(daycount::localSeconds(entry.LastWriteTime, utcOffset_));
    d.AccessedTime = daycount::fromLocalSeconds(daycount::localSeconds(entry.LastAccessTime, utcOffset_));
    OnFileMatch(*this, d);
}

bool TFindFile::IsAcceptable(const std::string& folder, const TDirEntry& entry) {
    if (stopping()) return false;
    return active_->Matches(folder, entry);
}

}  // namespace search
