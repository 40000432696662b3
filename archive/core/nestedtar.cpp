/*
 * Reads a tar that lives inside a compressed single-item archive without a temporary file. A
 * helper thread runs the outer archive's Extract, and its FeederCallback hands out a
 * ChannelOutStream that writes the decoded bytes into a ByteChannel. Meanwhile the tar is opened
 * sequentially over a ChannelInStream reading the same channel. Closing the reader side makes the
 * helper's callbacks and writes answer kAbort, which is how stop ends the helper early. The outer
 * item's result and Extract's own code are kept in atomics and read by finish after the join.
 */
#include "archive/core/nestedtar.h"

#include "archive/core/hresulttext.h"
#include "archive/core/sevenziplib.h"

namespace orvo::archive {

namespace {

constexpr std::uint8_t kTarFormat = 0xEE;

class ChannelOutStream final : public sz::ComObject<sz::ISequentialOutStream> {
public:
    explicit ChannelOutStream(ByteChannel& channel) : channel_(channel) {}
    sz::HRESULT Write(const void* data, std::uint32_t size, std::uint32_t* processed) override {
        if (processed) *processed = 0;
        // A false from the channel is taken to mean the reader is gone, so the decoder is told to
        // abort.
        if (!channel_.write(data, size)) return sz::kAbort;
        if (processed) *processed = size;
        return sz::kOk;
    }

private:
    ByteChannel& channel_;
};

class ChannelInStream final : public sz::ComObject<sz::ISequentialInStream> {
public:
    explicit ChannelInStream(ByteChannel& channel) : channel_(channel) {}
    sz::HRESULT Read(void* data, std::uint32_t size, std::uint32_t* processed) override {
        // Returning 0 bytes with kOk tells the tar reader the stream has ended.
        std::uint32_t n = std::uint32_t(channel_.read(data, size));
        if (processed) *processed = n;
        return sz::kOk;
    }

private:
    ByteChannel& channel_;
};

// Extracts the compressed file's one item into the channel.
class FeederCallback final : public sz::ComObject<sz::IArchiveExtractCallback> {
public:
    FeederCallback(ByteChannel& channel, SharedProgress& progress, std::atomic<std::int32_t>& result)
        : channel_(channel), progress_(progress), result_(result) {}
    sz::HRESULT SetTotal(std::uint64_t total) override {
        progress_.total = total;
        return running();
    }
    sz::HRESULT SetCompleted(const std::uint64_t* completed) override {
        if (completed) progress_.done = *completed;
        return running();
    }
    sz::HRESULT GetStream(std::uint32_t index, sz::ISequentialOutStream** stream, std::int32_t askMode) override {
        *stream = index == 0 && askMode == sz::kAskExtract ? new ChannelOutStream(channel_) : nullptr;
        return running();
    }
    sz::HRESULT PrepareOperation(std::int32_t) override { return running(); }
    sz::HRESULT SetOperationResult(std::int32_t result) override {
        // Only a failure is stored, so a later success cannot overwrite it.
        if (result != sz::kResOk) result_ = result;
        return running();
    }

private:
    // Every callback polls this, so the decoder stops soon after the tar side closes the channel.
    sz::HRESULT running() const { return channel_.readerClosed() ? sz::kAbort : sz::kOk; }
    ByteChannel& channel_;
    SharedProgress& progress_;
    std::atomic<std::int32_t>& result_;
};

}  // namespace

std::unique_ptr<NestedTar> NestedTar::open(const SevenZipLibrary& lib, sz::IInArchive& outer) {
    std::unique_ptr<NestedTar> nested(new NestedTar);
    NestedTar* n = nested.get();
    auto feederCallback = sz::makeCom<FeederCallback>(n->channel_, n->progress_, n->outerResult_);
    // The lambda holds outer by reference; this extra reference keeps the object alive until the
    // helper's Release.
    outer.AddRef();  // the helper's own reference for as long as it runs
    n->feeder_ = std::thread([n, &outer, cb = std::move(feederCallback)] {
        // In the library's Extract, a null index list with a count of 0xFFFFFFFF asks for every
        // item, and test mode 0 means the data is really written out.
        n->outerCode_ = outer.Extract(nullptr, 0xFFFFFFFFu, 0, cb.get());
        // Closing the writer lets a reader blocked on the channel see the end, even when Extract
        // failed.
        n->channel_.closeWriter();
        outer.Release();
    });

    try {
        // The helper is already running here; returning nullptr destroys nested, whose destructor
        // closes the reader and joins the thread.
        n->tar_ = lib.createInArchive(sz::formatClassId(kTarFormat));
    } catch (const std::exception&) {
        return nullptr;  // the destructor stops the helper
    }
    auto openSeq = n->tar_.query<sz::IArchiveOpenSeq>();
    auto in = sz::makeCom<ChannelInStream>(n->channel_);
    // A stream the tar format rejects also ends as nullptr here, with the helper stopped the same
    // way.
    if (!openSeq || openSeq->OpenSeq(in.get()) != sz::kOk) return nullptr;
    return nested;
}

NestedTar::~NestedTar() {
    // The helper must be joined before the channel, progress and result members it writes to are
    // destroyed.
    stop();
    if (tar_) tar_->Close();
}

void NestedTar::stop() {
    channel_.closeReader();
    if (feeder_.joinable()) feeder_.join();
}

std::string NestedTar::finish(bool readToEnd) {
    // The tar may end before the compressed stream does (zero padding): let
    // the decoder run to its end so its own checks (CRC, size) are made.
    char sink[65536];
    // Reading in 64 KiB pieces until read returns 0 lets the decoder run to its end; without this,
    // stop would abort the decoder and its checks would be skipped.
    while (readToEnd && channel_.read(sink, sizeof sink) > 0) {
    }
    stop();
    if (outerResult_ != sz::kResOk) return "compressed data: " + operationResultText(outerResult_);
    // kAbort is what stop itself causes, so it is not reported as a failure.
    if (outerCode_ != sz::kOk && outerCode_ != sz::kAbort) return "compressed data: " + hresultText(outerCode_);
    return {};
}

}  // namespace orvo::archive
