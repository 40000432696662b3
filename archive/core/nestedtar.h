#pragma once
// A tar inside a compressed stream (.tar.gz, .tgz, .tar.xz, …): the
// compressed file is decoded on a helper thread into a channel, and the tar
// is read from that channel as it arrives, so nothing goes through a
// temporary file and both run at once.
#include "archive/core/bytechannel.h"
#include "archive/core/comobject.h"
#include "archive/core/extractcallback.h"

#include <memory>
#include <string>
#include <thread>

namespace orvo::archive {

class SevenZipLibrary;

class NestedTar {
public:
    // Starts decoding the single item of `outer` and opens a tar over it;
    // nullptr (helper stopped) when the data is not a tar.
    static std::unique_ptr<NestedTar> open(const SevenZipLibrary& lib, sz::IInArchive& outer);
    ~NestedTar();

    sz::IInArchive& archive() { return *tar_.get(); }
    const SharedProgress& progress() const { return progress_; }
    // Ends the helper thread after the tar was read (reading the compressed
    // stream to its end first when asked, so its checks are made); the reason
    // when the compressed stream itself failed (damaged, truncated), else empty.
    std::string finish(bool readToEnd);

private:
    NestedTar() = default;
    void stop();

    ByteChannel channel_;
    SharedProgress progress_;
    std::atomic<std::int32_t> outerResult_{0};
    std::atomic<sz::HRESULT> outerCode_{0};
    sz::ComPtr<sz::IInArchive> tar_;
    std::thread feeder_;
};

}  // namespace orvo::archive
