#pragma once
// The library's partner while it extracts: for each item it decides whether
// the item may be written (inside the destination, a plain file or folder),
// hands out the item's temporary file, and on the item's result either
// renames that file into place or removes it and notes why.
#include "archive/core/comobject.h"
#include "archive/core/iteminfo.h"
#include "archive/core/unpackreport.h"

#include <atomic>
#include <memory>
#include <string>
#include <sys/types.h>
#include <vector>

namespace base {
class JobContext;
}

namespace orvo::archive {

class DestinationTree;
class PasswordSource;
class PendingItem;
class SevenZipLibrary;

struct ExtractSetup {
    const SevenZipLibrary& lib;
    sz::IInArchive& archive;
    DestinationTree& tree;
    PasswordSource& passwords;
    base::JobContext& job;
    std::string unnamed;             // name of an item stored without one
    bool rarCodecMissing = false;    // names the reason for RAR items that cannot be decoded
};

// Progress that another thread reports (the decoder in front of a tar); the
// callback passes it on from the job's own thread.
struct SharedProgress {
    std::atomic<std::uint64_t> done{0};
    std::atomic<std::uint64_t> total{0};
};

class ExtractCallback final : public sz::ComObject<sz::IArchiveExtractCallback, sz::ICryptoGetTextPassword> {
public:
    ExtractCallback(ExtractSetup setup, UnpackReport& report, const SharedProgress* outerProgress = nullptr);
    ~ExtractCallback() override;

    sz::HRESULT SetTotal(std::uint64_t total) override;
    sz::HRESULT SetCompleted(const std::uint64_t* completed) override;
    sz::HRESULT GetStream(std::uint32_t index, sz::ISequentialOutStream** stream, std::int32_t askMode) override;
    sz::HRESULT PrepareOperation(std::int32_t askMode) override;
    sz::HRESULT SetOperationResult(std::int32_t result) override;
    sz::HRESULT CryptoGetTextPassword(sz::BSTR* password) override;

    // After the library returned: the item it was on when it stopped, if any,
    // fails with `reason` (its temporary file is removed), and folders get
    // their modes.
    void finish(const std::string& reason);

private:
    struct Current;
    sz::HRESULT openItem(std::uint32_t index, sz::ISequentialOutStream** stream, std::int32_t askMode);
    sz::HRESULT closeItem(std::int32_t result);
    void closeCurrent(const std::string& reason);
    void fail(const std::string& name, const std::string& reason);
    sz::HRESULT reportProgress();

    ExtractSetup s_;
    UnpackReport& report_;
    const SharedProgress* outerProgress_;
    mode_t defaultMode_;
    std::uint64_t total_ = 0;
    std::uint64_t done_ = 0;
    std::unique_ptr<Current> current_;
    std::vector<std::pair<std::vector<std::string>, mode_t>> folderModes_;
};

}  // namespace orvo::archive
