#pragma once
// Reading one entry's data: finds the data behind its local header, checks a
// password against the encryption header, and runs the layers
// archive -> (decrypt) -> (decode) -> CRC/limit -> sink.
#include "zip/archivefile.h"
#include "zip/zipheaderinfo.h"

#include <functional>
#include <string>

namespace orvo::zip {

class EntryReader {
public:
    EntryReader(ArchiveParts& parts, const TZipHeaderInfo& entry) : parts_(parts), entry_(entry) {}

    // Reads the local header; false when none stands at the recorded offset.
    // Raises EFatalUnzipError when the archive ends inside it.
    bool open();
    // The encryption header check for this password (bytes as the cipher takes
    // them). False for an AES password longer than 128 bytes and for an entry
    // too small to hold its encryption header.
    bool passwordMatches(std::string_view password);

    struct Outcome {
        uint32_t crc = 0;       // of everything decoded
        uint64_t written = 0;   // bytes that passed to `out`
        bool overran = false;   // the data went on past the declared size (stopped there)
        bool authOk = true;     // the AES authentication code matched (true when not AES)
    };
    // Decodes the whole entry into `out`, stopping where the data would grow
    // past the declared size. beforeBlock runs before every input block,
    // afterBlock after every output block with the count written.
    Outcome decode(std::string_view password, BlockSink& out, const std::function<void()>& beforeBlock,
                   const std::function<void(uint64_t)>& afterBlock);

private:
    size_t encryptionOverhead() const;
    ArchiveParts& parts_;
    const TZipHeaderInfo& entry_;
    uint32_t dataDisk_ = 0;
    uint64_t dataOffset_ = 0;
};

}  // namespace orvo::zip
