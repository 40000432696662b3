/*
 * Runs one fuzz input either through a single decoder, or, written to an in-memory file, through
 * loading, listing and testing a whole archive. Only EOrvoZipException is caught, so any other
 * exception reaches the fuzzer.
 */
#include "zip/fuzz/fuzzinput.h"

#include "zip/OrvoUnZip.h"
#include "zip/decoders.h"
#include "zip/entryoutput.h"

#include <sys/mman.h>
#include <unistd.h>

#include <string>

namespace orvo::zip::fuzz {
namespace {

void driveDecoder(const uint8_t* data, size_t size) {
    if (size < 3) return;
    static constexpr uint16_t kMethods[] = {0, 1, 2, 3, 4, 5, 6, 8, 9, 12, 14, 93, 95};
    // The second byte picks the method modulo the table size, so 17 % 13 = 4 selects method 4. The
    // third byte is passed on, and 1 MiB is declared as the uncompressed size.
    DecodeParams p{kMethods[data[1] % std::size(kMethods)], data[2], 1u << 20};
    MemorySource in(std::string(reinterpret_cast<const char*>(data + 3), size - 3));
    NullSink sink;
    CheckedOutput out(sink, p.uncompressedSize);
    try {
        decodeEntryData(p, in, out);
    } catch (const EOrvoZipException&) {
    }
}

void driveArchive(const uint8_t* data, size_t size) {
    // The memfd lives only in memory. Its /proc/self/fd path lets SetZipName open it by name.
    const int fd = memfd_create("fuzz.zip", 0);
    if (fd < 0) return;
    size_t done = 0;
    while (done < size) {
        const ssize_t w = write(fd, data + done, size - done);
        if (w <= 0) break;
        done += size_t(w);
    }
    const std::string path = "/proc/self/fd/" + std::to_string(fd);
    // Each mode gets a fresh TOrvoUnZip, so no state carries over between the two runs.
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

void driveEngine(const uint8_t* data, size_t size) {
    if (size > 0 && data[0] == 'D') driveDecoder(data, size);
    else driveArchive(data, size);
}

}  // namespace orvo::zip::fuzz
