/*
 * Unpacks and lists an archive through the library. Both jobs build a Session, which loads the
 * library, creates the password source and opens the archive in that order. The shared password
 * source means a password given or refused at any step holds for the rest. Unpacking passes every
 * item to Extract with an ExtractCallback that writes into a DestinationTree, then files
 * whole-archive failures in the report. Listing reads each item's info directly, except for a
 * streamed tar, which Extract walks in test mode with ListCallback.
 */
#include "archive/core/unpack.h"

#include "archive/core/extractcallback.h"
#include "archive/core/hresulttext.h"
#include "archive/core/itemtarget.h"
#include "archive/core/openedarchive.h"
#include "archive/core/passwordsource.h"
#include "archive/core/sevenziplib.h"
#include "archive/core/unpackerrors.h"
#include "base/job.h"
#include "base/pathrules.h"

namespace orvo::archive {

namespace {

// With a null index list, this count asks Extract for every item.
constexpr std::uint32_t kAllItems = 0xFFFFFFFFu;

bool isRar(const std::string& formatName) { return formatName == "Rar" || formatName == "Rar5"; }

bool hasRarCodec(const SevenZipLibrary& lib) {
    // rfind at position 0 is a prefix test, so any codec whose name starts with "Rar", such as
    // "Rar5", counts.
    for (const std::string& c : lib.codecNames())
        if (c.rfind("Rar", 0) == 0) return true;
    return false;
}

// Faults of the archive as a whole that no item's result names.
std::string archiveFaults(const SevenZipLibrary& lib, sz::IInArchive& archive) {
    LibraryValue v(lib);
    // A failed property read gives no faults rather than an error.
    if (archive.GetArchiveProperty(sz::kpidErrorFlags, v.out()) != sz::kOk) return {};
    // A value that is not a number counts as no flags.
    const std::uint64_t flags = v.number().value_or(0);
    static constexpr std::pair<std::uint32_t, const char*> kTexts[] = {
        {sz::kErrIsNotArc, "not an archive"},
        {sz::kErrHeadersError, "headers error"},
        {sz::kErrEncryptedHeadersError, "encrypted headers error"},
        {sz::kErrUnavailableStart, "the start of the archive is missing"},
        {sz::kErrUnexpectedEnd, "unexpected end of archive"},
        {sz::kErrDataAfterEnd, "data after the end of the archive"},
        {sz::kErrUnsupportedFeature, "unsupported feature"},
    };
    std::string text;
    for (const auto& [flag, words] : kTexts)
        if (flags & flag) text += (text.empty() ? "" : ", ") + std::string(words);
    return text;
}

// What every job of this file needs: the library, the password source and the opened archive.
struct Session {
    // Members are built in declaration order, so the password source exists before the archive
    // opens and can answer a request made while opening.
    Session(const UnpackRequest& request, base::JobContext& job)
        : lib(request.libraryPath),
          passwords(lib, request.password, job),
          archive(lib, request.archivePath, passwords, job) {}
    SevenZipLibrary lib;  // destroyed last: everything below is the library's
    PasswordSource passwords;
    OpenedArchive archive;
};

// Records each item's info as Extract reaches it and writes nothing, since GetStream leaves the
// stream null. Every progress call returns an abort once the job is cancelled, which stops the
// walk.
class ListCallback final : public sz::ComObject<sz::IArchiveExtractCallback, sz::ICryptoGetTextPassword> {
public:
    ListCallback(Session& s, base::JobContext& job, std::vector<ListedItem>& out) : s_(s), job_(job), out_(out) {}
    sz::HRESULT SetTotal(std::uint64_t) override { return running(); }
    sz::HRESULT SetCompleted(const std::uint64_t*) override { return running(); }
    sz::HRESULT GetStream(std::uint32_t index, sz::ISequentialOutStream** stream, std::int32_t) override {
        *stream = nullptr;
        return sz::guarded([&] {
            out_.push_back(listed(readItemInfo(s_.lib, s_.archive.items(), index, s_.archive.unnamed())));
            return running();
        });
    }
    sz::HRESULT PrepareOperation(std::int32_t) override { return running(); }
    sz::HRESULT SetOperationResult(std::int32_t) override { return running(); }
    // Uses the session's password source, so an answer given or refused while opening applies here
    // too.
    sz::HRESULT CryptoGetTextPassword(sz::BSTR* password) override { return s_.passwords.answer(password); }

    static ListedItem listed(const ItemInfo& info) { return {info.path, info.kind, info.size, info.encrypted}; }

private:
    sz::HRESULT running() const { return job_.cancelled() ? sz::kAbort : sz::kOk; }
    Session& s_;
    base::JobContext& job_;
    std::vector<ListedItem>& out_;
};

}  // namespace

UnpackReport unpackArchive(const UnpackRequest& request, base::JobContext& job) {
    Session s(request, job);
    const std::string name = base::pathrules::fileNameOf(request.archivePath);
    UnpackReport report;
    report.destination = unpackDestination(request.chosenFolder, request.archivePath);
    std::optional<DestinationTree> tree;
    try {
        // The destination folder is created before anything is extracted. An I/O failure here ends
        // the job with the folder and the reason in the message.
        tree.emplace(report.destination);
    } catch (const base::IoError& e) {
        throw EUnpackError("\r\nCannot create the folder " + report.destination + ": " + e.reason() + ".");
    }

    ExtractSetup setup{s.lib, s.archive.items(), *tree, s.passwords, job, s.archive.unnamed(),
                       isRar(s.archive.formatName()) && !hasRarCodec(s.lib)};
    auto callback = sz::makeCom<ExtractCallback>(setup, report, s.archive.streamProgress());
    const sz::HRESULT hr = s.archive.items().Extract(nullptr, kAllItems, 0, callback.get());
    // An abort counts as a cancel only when the job or the password question was cancelled; any
    // other abort is reported below as a read failure.
    const bool cancelled = hr == sz::kAbort && (job.cancelled() || s.passwords.cancelled());
    callback->finish(cancelled ? "cancelled" : hr == sz::kOk ? "no result from the library" : hresultText(hr));
    // The stream counts as completed only when Extract ended cleanly and was not cancelled. The
    // callback and the stream are both finished before the cancel throw, so both are closed on
    // every path.
    const std::string streamFault = s.archive.finishStream(!cancelled && hr == sz::kOk);
    if (cancelled) throw base::JobCancelled();

    // Whole-archive failures are filed under the archive's file name; up to three entries can be
    // added here.
    if (hr != sz::kOk) report.failures.push_back({name, "the archive could not be read to its end: " + hresultText(hr)});
    if (!streamFault.empty()) report.failures.push_back({name, streamFault});
    if (std::string faults = archiveFaults(s.lib, s.archive.items()); !faults.empty())
        report.failures.push_back({name, faults});
    return report;
}

std::vector<ListedItem> listArchive(const UnpackRequest& request, base::JobContext& job) {
    Session s(request, job);
    std::vector<ListedItem> out;
    sz::IInArchive& items = s.archive.items();
    if (s.archive.holdsTar()) {
        // A tar read as a stream tells its items only as it passes them.
        auto callback = sz::makeCom<ListCallback>(s, job, out);
        // The third argument 1 runs Extract in test mode, so items pass through ListCallback
        // without any output.
        const sz::HRESULT hr = items.Extract(nullptr, kAllItems, 1, callback.get());
        s.archive.finishStream(false);
        // Cancellation is checked before the result, so a cancel is reported as a cancel even when
        // Extract also failed.
        if (job.cancelled() || s.passwords.cancelled()) throw base::JobCancelled();
        if (hr != sz::kOk) throw EArchiveOpen("\r\nCannot list " + base::pathrules::fileNameOf(request.archivePath) +
                                              ": " + hresultText(hr));
        return out;
    }
    std::uint32_t count = 0;
    // The result is not checked; a failing call leaves count at 0 and the list empty.
    items.GetNumberOfItems(&count);
    for (std::uint32_t i = 0; i < count; ++i)
        out.push_back(ListCallback::listed(readItemInfo(s.lib, items, i, s.archive.unnamed())));
    return out;
}

}  // namespace orvo::archive
