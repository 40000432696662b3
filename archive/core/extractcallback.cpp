/*
 * Partners the library during one extraction. GetStream opens a Current record per item, checks
 * that the path stays inside the destination and that the item is a file or folder, and hands out
 * a stream onto a PendingItem. SetOperationResult then commits or discards that item. An item
 * still open at the next GetStream or at finish fails with a reason. Every library entry point
 * runs inside guarded, and cancellation becomes kAbort.
 */
#include "archive/core/extractcallback.h"

#include "archive/core/hresulttext.h"
#include "archive/core/itemstream.h"
#include "archive/core/itemtarget.h"
#include "archive/core/passwordsource.h"
#include "base/job.h"
#include "base/pathrules.h"

namespace orvo::archive {

struct ExtractCallback::Current {
    ItemInfo info;
    std::shared_ptr<PendingItem> pending;
    bool settled = false;  // refused, failed or a folder: its result changes nothing
};

namespace {

// The item's path as folder names below the destination; nullopt when it
// would lead outside (absolute, "X:", "..", NUL).
std::optional<std::vector<std::string>> confinedParts(const std::string& root, const std::string& path) {
    std::vector<std::string> parts;
    for (std::string& p : base::pathrules::splitStoredName(path))
        if (p != ".") parts.push_back(std::move(p));
    // With no name left, only an empty path or one starting with '.' (such as "." or "./") means
    // the destination itself; any other path, or one holding NUL, is refused.
    if (parts.empty()) {
        if (path.find('\0') != std::string::npos || (!path.empty() && path.front() != '.')) return std::nullopt;
        return parts;  // "." or "./": the destination itself
    }
    // Also checks the whole path against the root, and a refusal there rejects the item even
    // though parts were found.
    if (!base::pathrules::joinConfined(root, path)) return std::nullopt;
    return parts;
}

}  // namespace

// defaultMode_ is 0666 with the process umask bits cleared, so umask 022 gives 0644; it is used
// for files whose entry carries no permissions.
ExtractCallback::ExtractCallback(ExtractSetup setup, UnpackReport& report, const SharedProgress* outerProgress)
    : s_(std::move(setup)), report_(report), outerProgress_(outerProgress), defaultMode_(0666 & ~currentUmask()) {}

ExtractCallback::~ExtractCallback() = default;

void ExtractCallback::fail(const std::string& name, const std::string& reason) {
    report_.failures.push_back({name, reason});
}

sz::HRESULT ExtractCallback::reportProgress() {
    // With an outer source the counts come from the other thread's atomics, and the library's own
    // totals are ignored.
    if (outerProgress_) s_.job.progress(outerProgress_->done.load(), outerProgress_->total.load());
    else s_.job.progress(done_, total_);
    return s_.job.cancelled() ? sz::kAbort : sz::kOk;
}

sz::HRESULT ExtractCallback::SetTotal(std::uint64_t total) {
    total_ = total;
    return sz::guarded([&] { return reportProgress(); });
}

sz::HRESULT ExtractCallback::SetCompleted(const std::uint64_t* completed) {
    if (completed) done_ = *completed;
    return sz::guarded([&] { return reportProgress(); });
}

sz::HRESULT ExtractCallback::GetStream(std::uint32_t index, sz::ISequentialOutStream** stream, std::int32_t askMode) {
    *stream = nullptr;
    return sz::guarded([&] { return openItem(index, stream, askMode); });
}

sz::HRESULT ExtractCallback::openItem(std::uint32_t index, sz::ISequentialOutStream** stream, std::int32_t askMode) {
    if (s_.job.cancelled()) return sz::kAbort;
    // An item still open here never got its result from the library, so it fails before the new
    // one starts.
    closeCurrent("no result from the library");
    current_ = std::make_unique<Current>();
    current_->info = readItemInfo(s_.lib, s_.archive, index, s_.unnamed);
    // The library asks in test mode for items it already knows it cannot
    // decode (the rest of a damaged solid block): no stream, but the result
    // counts. Items it skips on its own are none of our business.
    current_->settled = askMode == sz::kAskSkip;
    // Test and skip requests get no stream, but their Current stays open to receive the later
    // result.
    if (askMode != sz::kAskExtract) return sz::kOk;
    const ItemInfo& info = current_->info;
    auto refuse = [&](const std::string& reason) {
        fail(info.path, reason);
        current_->settled = true;
        return sz::kOk;
    };

    auto parts = confinedParts(s_.tree.root(), info.path);
    if (!parts) return refuse("would lie outside the destination (refused)");
    switch (info.kind) {
    case ItemKind::SymbolicLink: return refuse("symbolic link (not created)");
    case ItemKind::HardLink: return refuse("hard link (not created)");
    case ItemKind::Special: return refuse("device, FIFO or socket (not created)");
    case ItemKind::Folder:
        current_->settled = true;
        if (parts->empty()) return sz::kOk;
        try {
            s_.tree.folder(*parts);
            ++report_.foldersMade;
            // Modes wait for finish so that a read-only folder cannot block writing its own
            // contents.
            if (info.permissions) folderModes_.emplace_back(*parts, *info.permissions);
        } catch (const ItemError& e) {
            return refuse(e.what());
        }
        return sz::kOk;
    case ItemKind::File: break;
    }
    // A file whose path reduces to the destination itself has no name to create.
    if (parts->empty()) return refuse("has no name (refused)");

    const std::string name = parts->back();
    parts->pop_back();
    try {
        current_->pending = std::make_shared<PendingItem>(s_.tree.folder(*parts), name);
    } catch (const ItemError& e) {
        return refuse(e.what());
    }
    *stream = new ItemOutStream(current_->pending, s_.job);
    return sz::kOk;
}

sz::HRESULT ExtractCallback::PrepareOperation(std::int32_t) { return s_.job.cancelled() ? sz::kAbort : sz::kOk; }

sz::HRESULT ExtractCallback::SetOperationResult(std::int32_t result) {
    return sz::guarded([&] { return closeItem(result); });
}

sz::HRESULT ExtractCallback::closeItem(std::int32_t result) {
    // A result with no open item, because closeCurrent already closed it or none was opened, is
    // ignored.
    if (!current_) return sz::kOk;
    std::unique_ptr<Current> item = std::move(current_);
    if (item->settled) return sz::kOk;
    // Any non-ok result discards the temporary file and records a message built from the code, the
    // item's encryption flag and rarCodecMissing.
    if (result != sz::kResOk) {
        if (item->pending) item->pending->discard();
        fail(item->info.path, operationResultText(result, item->info.encrypted, s_.rarCodecMissing));
    } else if (item->pending) {
        try {
            // Uses the entry's permissions when present, otherwise defaultMode_.
            item->pending->commit(item->info.permissions.value_or(defaultMode_));
            ++report_.filesWritten;
        } catch (const ItemError& e) {
            fail(item->info.path, e.what());
        }
    }
    // Cancellation is checked only after the item is settled, so a finished item is kept before
    // the library is told to stop.
    return s_.job.cancelled() ? sz::kAbort : sz::kOk;
}

sz::HRESULT ExtractCallback::CryptoGetTextPassword(sz::BSTR* password) { return s_.passwords.answer(password); }

void ExtractCallback::closeCurrent(const std::string& reason) {
    if (!current_) return;
    std::unique_ptr<Current> item = std::move(current_);
    if (item->settled) return;
    // A write error recorded on the pending item takes precedence over the caller's general
    // reason.
    std::string why = item->pending && !item->pending->writeError().empty() ? item->pending->writeError() : reason;
    if (item->pending) item->pending->discard();
    fail(item->info.path, why);
}

void ExtractCallback::finish(const std::string& reason) {
    closeCurrent(reason);
    // Deepest first, so a folder without write permission is closed last.
    for (auto it = folderModes_.rbegin(); it != folderModes_.rend(); ++it) s_.tree.setFolderMode(it->first, it->second);
    folderModes_.clear();
}

}  // namespace orvo::archive
