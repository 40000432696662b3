/*
 * Extracts a standalone cabinet below a destination folder through one of two decoders.
 * ExtractCabinet opens a CabinetReader; when it handles the cabinet, extractWithReader streams
 * each entry's bytes. Otherwise extractWithLibrary lets libmspack write each file itself. Both
 * paths use the same steps for each file: decode the stored name, confine it below the
 * destination, write into a TargetFile staged beside the target, then finish it with mode, time
 * and final name. Files are handled in cabinet order. A CabinetError stops the run, and the
 * targets finished before it stay written.
 */
#include "setup/core/cabinet.h"

#include "base/codepage.h"
#include "base/dostime.h"
#include "base/pathrules.h"
#include "base/posixio.h"
#include "base/stagedfile.h"
#include "base/utf8.h"
#include "setup/core/cabreader.h"

#include <mspack.h>

#include <cerrno>
#include <fcntl.h>
#include <fstream>
#include <memory>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace setup {
namespace {

// Any code not listed is reported by number: 42 gives "cabinet error 42".
std::string mspackErrorText(int err) {
    switch (err) {
    case MSPACK_ERR_OPEN: return "cannot open";
    case MSPACK_ERR_READ: return "read error";
    case MSPACK_ERR_WRITE: return "write error";
    case MSPACK_ERR_SEEK: return "seek error";
    case MSPACK_ERR_NOMEMORY: return "out of memory";
    case MSPACK_ERR_SIGNATURE: return "not a cabinet file";
    case MSPACK_ERR_DATAFORMAT: return "damaged cabinet";
    case MSPACK_ERR_CHECKSUM: return "checksum error";
    case MSPACK_ERR_DECRUNCH: return "decompression error";
    default: return "cabinet error " + std::to_string(err);
    }
}

// Lets Decompressor free the libmspack decompressor on every exit from extractWithLibrary,
// including throws.
struct DecompressorDeleter {
    void operator()(mscab_decompressor* d) const { mspack_destroy_cab_decompressor(d); }
};
using Decompressor = std::unique_ptr<mscab_decompressor, DecompressorDeleter>;

// Closes the opened cabinet with the decompressor that opened it. It does not own that
// decompressor. In extractWithLibrary the guard is declared after d, so it is destroyed first,
// while d is still alive.
class OpenCabinet {
public:
    OpenCabinet(mscab_decompressor* d, mscabd_cabinet* cab) : d_(d), cab_(cab) {}
    ~OpenCabinet() {
        if (cab_) d_->close(d_, cab_);
    }
    OpenCabinet(const OpenCabinet&) = delete;
    OpenCabinet& operator=(const OpenCabinet&) = delete;

private:
    mscab_decompressor* d_;
    mscabd_cabinet* cab_;
};

using base::posixio::defaultFileMode;

// pread reads by position, so the file offset the data was written through does not move. A short
// file, or a failed read returning -1, is not a program.
bool startsLikeProgram(int fd) {
    char head[4] = {};
    const ssize_t n = ::pread(fd, head, sizeof head, 0);
    return (n >= 4 && std::string_view(head, 4) == "\x7f" "ELF") || (n >= 2 && head[0] == '#' && head[1] == '!');
}

// A stored name: UTF-8 when the cabinet says so (and it is), else Windows-1252.
std::string storedName(std::string_view raw, uint16_t attributes) {
    // A name flagged as UTF-8 that is not valid UTF-8 falls back to Windows-1252, so every name
    // decodes to some text.
    if ((attributes & MSCAB_ATTRIB_UTF_NAME) && base::utf8::isValid(raw)) return std::string(raw);
    return base::codepage::decode(base::codepage::CodePage::Cp1252, raw);
}

// One stored file's facts, whichever decoder reads its data.
struct StoredFile {
    uint16_t attributes;
    // The year is in full, not counted from 1980. finish() packs these fields back into DOS form
    // to get the Unix time.
    int year, month, day, hour, minute, second;
};

// The file being written, staged beside its target and given the target's
// name only when complete: a link planted at the target is replaced, never
// followed, a read-only target is replaced like any other, and an extraction
// that fails leaves the target as it was and nothing else behind.
class TargetFile {
public:
    // Creates the missing parent folders first. lstat does not follow a link, so a link named like
    // the target is not refused as a folder and is replaced later. The file is staged with mode
    // 0600 until finish() sets the real mode.
    explicit TargetFile(const std::string& target) : target_(target) {
        const std::string folder = base::pathrules::parentOf(target);
        if (!base::posixio::makePath(folder))
            throw CabinetError(folder + ": cannot create folder: " + base::posixio::errnoText(errno));
        struct stat st{};
        if (::lstat(target.c_str(), &st) == 0 && S_ISDIR(st.st_mode))
            throw CabinetError(target + ": a folder of that name exists");
        try {
            staged_.emplace(base::posixio::StagedFile::create(target, 0600));
        } catch (const std::exception& e) {
            throw CabinetError(e.what());
        }
    }

    int fd() const { return staged_->fd(); }
    // A name the cabinet library can open to write the data (the staged file may have none).
    std::string writablePath() const { return "/proc/self/fd/" + std::to_string(fd()); }

    // Mode and time from the stored facts, then the target's name.
    void finish(const StoredFile& f, bool fixedModes) {
        // Execute bits copy the read bits two places down. For example, 0644 gives 0644 | 0111 =
        // 0755, and 0640 gives 0750.
        mode_t mode = fixedModes ? mode_t(0644) : defaultFileMode();
        if ((f.attributes & MSCAB_ATTRIB_EXEC) || startsLikeProgram(fd())) mode |= (mode & 0444) >> 2;
        // Applied after the execute step, so a read-only program keeps its execute bits: 0755
        // becomes 0555.
        if (f.attributes & MSCAB_ATTRIB_RDONLY) mode &= ~mode_t(0222);
        if (::fchmod(fd(), mode) != 0) throw CabinetError(target_ + ": " + base::posixio::errnoText(errno));
        // Only the modification time is set. The access time is left as it is through UTIME_OMIT.
        auto dos = base::dostime::pack(f.year, f.month, f.day, f.hour, f.minute, f.second);
        struct timespec times[2];
        times[0].tv_sec = 0;
        times[0].tv_nsec = UTIME_OMIT;
        times[1].tv_sec = base::dostime::toUnix(dos);
        times[1].tv_nsec = 0;
        ::futimens(fd(), times);
        try {
            // Naming the target comes last, so any throw before this line leaves the target as it
            // was.
            staged_->commit(true);
        } catch (const std::exception& e) {
            throw CabinetError(e.what());
        }
    }

private:
    std::string target_;
    std::optional<base::posixio::StagedFile> staged_;
};

std::string confinedTarget(const std::string& cabinetPath, const std::string& destFolder, const std::string& name) {
    auto target = base::pathrules::joinConfined(destFolder, name);
    if (!target) throw CabinetError(cabinetPath + ": stored name outside the destination: " + name);
    return *target;
}

// Stored and MSZIP cabinets, through our own reader.
std::vector<std::string> extractWithReader(CabinetReader& cab, const std::string& cabinetPath,
                                           const std::string& destFolder, bool fixedModes) {
    // Entries are taken in directory order. This keeps CabinetReader::extract's stream moving
    // forward through each folder instead of restarting it.
    std::vector<std::string> written;
    for (size_t i = 0; i < cab.entries().size(); ++i) {
        const CabinetEntry& e = cab.entries()[i];
        const std::string target = confinedTarget(cabinetPath, destFolder, storedName(e.storedName, e.attributes));
        TargetFile out(target);
        // Written in pieces of up to 1 MB.
        std::vector<uint8_t> buffer;
        // extract hands over pieces of at most one decoded block (32 KB). A flush therefore always
        // happens before a piece would exceed the reserved capacity, and the buffer never grows
        // past it.
        buffer.reserve(1 << 20);
        auto flush = [&] {
            try {
                base::posixio::writeFull(out.fd(), buffer.data(), buffer.size(), target);
            } catch (const std::exception& err) {
                throw CabinetError(err.what());
            }
            buffer.clear();
        };
        cab.extract(i, [&](const uint8_t* data, size_t n) {
            if (buffer.size() + n > buffer.capacity()) flush();
            buffer.insert(buffer.end(), data, data + n);
        });
        flush();
        // Unpacks the DOS time: hour is bits 11–15, minute bits 5–10, and seconds are bits 0–4
        // times two. For example, time 0x6B2F gives 13:25:30. The date's year is 1980 plus bits
        // 9–15.
        out.finish({e.attributes, 1980 + (e.date >> 9), (e.date >> 5) & 15, e.date & 31, e.time >> 11,
                    (e.time >> 5) & 63, (e.time & 31) * 2},
                   fixedModes);
        written.push_back(target);
    }
    return written;
}

// Everything else (LZX, Quantum), through the system's cabinet library.
std::vector<std::string> extractWithLibrary(const std::string& cabinetPath, const std::string& destFolder,
                                            bool fixedModes) {
    // With a null system argument, libmspack uses its default file I/O, so it opens the cabinet
    // and writes each file by name itself.
    Decompressor d(mspack_create_cab_decompressor(nullptr));
    if (!d) throw CabinetError("cannot start the cabinet decoder");
    mscabd_cabinet* cab = d->open(d.get(), cabinetPath.c_str());
    if (!cab) throw CabinetError(cabinetPath + ": " + mspackErrorText(d->last_error(d.get())));
    OpenCabinet guard(d.get(), cab);

    std::vector<std::string> written;
    // Walks libmspack's linked list of files in cabinet order. A null filename is taken as empty
    // rather than dereferenced.
    for (mscabd_file* file = cab->files; file; file = file->next) {
        const std::string target = confinedTarget(
            cabinetPath, destFolder, storedName(file->filename ? file->filename : "", uint16_t(file->attribs)));
        TargetFile out(target);
        // The staged file is reached through /proc/self/fd/<n>, since it may have no name of its
        // own. This requires /proc to be mounted.
        int err = d->extract(d.get(), file, out.writablePath().c_str());
        if (err != MSPACK_ERR_OK) throw CabinetError(target + ": " + mspackErrorText(err));
        out.finish({uint16_t(file->attribs), file->date_y, file->date_m, file->date_d, file->time_h, file->time_m,
                    file->time_s},
                   fixedModes);
        written.push_back(target);
    }
    return written;
}

}  // namespace

// The CabinetReader constructor throws for anything that is not a readable cabinet. So the library
// only sees cabinets whose header was valid but which the reader declined: sets, or folders with
// another compression.
std::vector<std::string> ExtractCabinet(const std::string& cabinetPath, const std::string& destFolder, bool fixedModes) {
    CabinetReader cab(cabinetPath);
    if (cab.handles()) return extractWithReader(cab, cabinetPath, destFolder, fixedModes);
    return extractWithLibrary(cabinetPath, destFolder, fixedModes);
}

}  // namespace setup
