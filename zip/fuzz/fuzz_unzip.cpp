// libFuzzer target: directory loading, recovery and extraction into memory
// (nothing is written) over arbitrary archive bytes; inputs starting with "D"
// feed one decoder directly (method and flags from the next two bytes).
#include "zip/OrvoUnZip.h"
#include "zip/decoders.h"
#include "zip/entryoutput.h"

#include <sys/mman.h>
#include <unistd.h>

#include <string>

using namespace orvo::zip;

namespace {

void fuzzDecoder(const uint8_t* data, size_t size) {
    if (size < 3) return;
    uint16_t methods[] = {0, 1, 2, 3, 4, 5, 6, 8};
    DecodeParams p{methods[data[1] % 8], data[2], 1u << 20};
    MemorySource in(std::string(reinterpret_cast<const char*>(data + 3), size - 3));
    NullSink sink;
    CheckedOutput out(sink, p.uncompressedSize);
    try {
        decodeEntryData(p, in, out);
    } catch (const EOrvoZipException&) {
    }
}

void fuzzArchive(const uint8_t* data, size_t size) {
    int fd = memfd_create("fuzz.zip", 0);
    if (fd < 0) return;
    size_t done = 0;
    while (done < size) {
        ssize_t w = write(fd, data + done, size - done);
        if (w <= 0) break;
        done += size_t(w);
    }
    std::string path = "/proc/self/fd/" + std::to_string(fd);
    for (auto mode : {TIncompleteZipMode::izAssumeMulti, TIncompleteZipMode::izAssumeBad}) {
        TOrvoUnZip zip;
        zip.IncompleteZipMode = mode;
        zip.DoAll = true;
        zip.RecreateDirs = true;
        zip.Password = "pw";
        try {
            zip.SetZipName(path);
            zip.LoadDirectory();
            for (long i = 0; i < zip.EntryCount(); ++i) zip.EntryComment(i);
            zip.ArchiveComment();
            zip.TestArchive();
        } catch (const EOrvoZipException&) {
        }
    }
    close(fd);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 0 && data[0] == 'D') fuzzDecoder(data, size);
    else fuzzArchive(data, size);
    return 0;
}
