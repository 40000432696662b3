#pragma once
// One file to add, read whole and encoded off the writing thread. The writer
// hands these jobs to worker threads and takes the results in entry order.
#include "zip/write/entryencoder.h"

#include <cstdint>
#include <string>

namespace orvo::zip {

struct PreparedFile {
    enum class State { Ready, Missing, OpenFailed };
    State state = State::Missing;
    uint32_t attributes = 0;  // the Windows attribute word
    int64_t mtime = 0;        // last write, Unix seconds
    uint64_t statSize = 0;    // the size when the file was opened
    uint64_t bytesRead = 0;   // what was actually read (a file may change meanwhile)
    uint32_t crc = 0;
    EncodedData data;
};

// Opens the file without following a FIFO or device (those count as "cannot
// open"), reads it to its end, and encodes it.
PreparedFile prepareFile(const std::string& path, const EncodeSettings& settings);

}  // namespace orvo::zip
