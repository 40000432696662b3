#pragma once
// The file search component: walks the target folders of its criteria and
// reports every accepted entry, on the caller's thread or as a worker job of
// its own. A threaded search ends on the owner's thread, reached through an
// IOwnerPoster.
#include "base/ownerposter.h"
#include "base/pumpingjob.h"
#include "base/workerjob.h"
#include "search/direntry.h"
#include "search/searchcriteria.h"

#include <atomic>
#include <functional>
#include <memory>
#include <string>

namespace search {

enum TFolderIgnore { fiNone, fiJustThis, fiJustSubfolders, fiThisAndSubfolders };
// Kept for the component's interface; the worker always runs at normal priority.
enum TThreadPriority { tpIdle, tpLowest, tpLower, tpNormal, tpHigher, tpHighest, tpTimeCritical };

// What a match handler receives; valid only during the call.
struct TFileDetails {
    std::string Folder;  // with a trailing "/"
    std::string Name;
    uint32_t Attributes = 0;
    int64_t Size = 0;
    // Local day counts (offset in force now).
    double CreatedTime = 0;
    double ModifiedTime = 0;
    double AccessedTime = 0;
};

class TFindFile;
class ContentPool;

using TFileMatchEvent = std::function<void(TFindFile& sender, const TFileDetails& details)>;
using TFolderChangeEvent = std::function<void(TFindFile& sender, const std::string& folder, TFolderIgnore& ignore)>;
using TNotifyEvent = std::function<void(TFindFile& sender)>;
using TSearchErrorEvent = std::function<void(TFindFile& sender, const std::string& message)>;

class TFindFile {
public:
    // `poster` reaches the owner's thread; a threaded search needs one.
    explicit TFindFile(base::IOwnerPoster* poster = nullptr);
    // Stops a running search and waits for its thread; OnSearchFinish is not raised.
    virtual ~TFindFile();
    TFindFile(const TFindFile&) = delete;
    TFindFile& operator=(const TFindFile&) = delete;

    TSearchCriteria& Criteria() { return criteria_; }
    const TSearchCriteria& Criteria() const { return criteria_; }
    void setCriteria(const TSearchCriteria& c) { criteria_.Assign(c); }
    bool Threaded() const { return threaded_; }
    void setThreaded(bool v) { threaded_ = v; }
    TThreadPriority ThreadPriority() const { return priority_; }
    void setThreadPriority(TThreadPriority p) { priority_ = p; }
    void setOwnerPoster(base::IOwnerPoster* poster) { poster_ = poster; }
    // With a phrase, files are opened and scanned on every core while the
    // walk goes on. Matches still come in walk order, on the searching
    // thread, but may come after the folder change of a later folder; the
    // tests bypass IsAcceptable (subclasses that override it leave this off).
    bool ParallelContent() const { return parallelContent_; }
    void setParallelContent(bool v) { parallelContent_ = v; }

    // Raised on the searching thread.
    TFileMatchEvent OnFileMatch;
    TFolderChangeEvent OnFolderChange;
    // Raised on the owner's thread.
    TNotifyEvent OnSearchBegin;
    TNotifyEvent OnSearchFinish;
    // An error that stopped a threaded search, delivered on the owner's
    // thread before OnSearchFinish (the user interface shows it).
    TSearchErrorEvent OnSearchError;

    // Starts a search with a copy of Criteria; ignored while Busy. Not
    // threaded: returns after OnSearchFinish. Threaded: returns at once.
    void Execute();
    // Asks a running search to stop; it then ends normally.
    void Abort();
    bool Busy() const { return busy_.load(); }
    // Set by Abort until the next Execute.
    bool Aborted() const;

protected:
    virtual void DoSearchBegin();
    virtual void DoSearchFinish();
    virtual TFolderIgnore DoFolderChange(const std::string& folder);
    virtual void DoFileMatch(const std::string& folder, const TDirEntry& entry);
    // The entry carries size and stamps only when the criteria test them;
    // otherwise its attribute word alone (kind and name), and the rest is
    // read for the entries it accepts.
    virtual bool IsAcceptable(const std::string& folder, const TDirEntry& entry);
    // For subclasses: stop and join a running search before their own
    // members go, since the worker calls their overrides.
    void stopAndWait();

private:
    void Search(base::JobContext& job);
    // Where a folder is opened from: its path past the first `prefix` bytes,
    // relative to the open folder `fd` (AT_FDCWD and 0 at the top). Deep
    // trees move the anchor down so that no path opened gets too long.
    struct FolderAnchor {
        int fd;
        size_t prefix;
    };
    void ScanFolder(const std::string& folder, const FolderAnchor& anchor);
    void End();
    bool stopping() const { return job_ && job_->cancelled(); }

    TSearchCriteria criteria_;
    bool threaded_ = false;
    bool parallelContent_ = false;
    ContentPool* pool_ = nullptr;  // during a search with parallel content tests
    TThreadPriority priority_ = tpNormal;
    base::IOwnerPoster* poster_;

    std::atomic<bool> busy_{false};
    std::atomic<bool> abortBeforeStart_{false};
    bool destroying_ = false;
    std::unique_ptr<TSearchCriteria> active_;
    const TTargetPath* target_ = nullptr;
    int level_ = 0;
    uint32_t folderExclusion_ = 0;
    bool needMetadata_ = true;
    long utcOffset_ = 0;
    base::JobContext* job_ = nullptr;  // of the running search
    // A threaded search runs as a worker job; an unthreaded one inline.
    bool lastThreaded_ = false;
    base::PumpingJob inline_;
    std::unique_ptr<base::WorkerJob> worker_;
    base::IOwnerPoster* workerPoster_ = nullptr;
};

}  // namespace search
