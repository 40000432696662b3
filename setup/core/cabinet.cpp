#include "setup/core/cabinet.h"

#include "base/codepage.h"
#include "base/dostime.h"
#include "base/pathrules.h"
#include "base/posixio.h"
#include "base/utf8.h"

#include <mspack.h>

#include <cerrno>
#include <fcntl.h>
#include <fstream>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace setup {
namespace {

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

struct DecompressorDeleter {
    void operator()(mscab_decompressor* d) const { mspack_destroy_cab_decompressor(d); }
};
using Decompressor = std::unique_ptr<mscab_decompressor, DecompressorDeleter>;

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

bool startsLikeProgram(const std::string& path) {
    char head[4] = {};
    std::ifstream in(path, std::ios::binary);
    in.read(head, sizeof head);
    std::streamsize n = in.gcount();
    return (n >= 4 && std::string_view(head, 4) == "\x7f" "ELF") || (n >= 2 && head[0] == '#' && head[1] == '!');
}

std::string storedName(const mscabd_file* file) {
    std::string_view raw = file->filename ? file->filename : "";
    if ((file->attribs & MSCAB_ATTRIB_UTF_NAME) && base::utf8::isValid(raw)) return std::string(raw);
    return base::codepage::decode(base::codepage::CodePage::Cp1252, raw);
}

void applyStamp(int fd, const mscabd_file* file) {
    auto dos = base::dostime::pack(file->date_y, file->date_m, file->date_d, file->time_h, file->time_m,
                                   file->time_s);
    struct timespec times[2];
    times[0].tv_sec = 0;
    times[0].tv_nsec = UTIME_OMIT;
    times[1].tv_sec = base::dostime::toUnix(dos);
    times[1].tv_nsec = 0;
    ::futimens(fd, times);
}

// Writes one stored file: into a temporary file beside the target, which then
// replaces the target. The rename never follows a link planted at the target
// and replaces a read-only file the same way as any other.
void extractOne(mscab_decompressor* d, mscabd_file* file, const std::string& target, bool fixedModes) {
    const std::string folder = base::pathrules::parentOf(target);
    if (!base::posixio::makePath(folder))
        throw CabinetError(folder + ": cannot create folder: " + base::posixio::errnoText(errno));

    // An existing file is replaced by the rename below whatever its mode, so a
    // read-only target needs no special step and is left as it was should the
    // extraction fail.
    struct stat st{};
    if (::lstat(target.c_str(), &st) == 0 && S_ISDIR(st.st_mode))
        throw CabinetError(target + ": a folder of that name exists");

    std::string temp;
    base::posixio::UniqueFd tempFd;
    try {
        tempFd = base::posixio::makeTempFileIn(folder, ".cab-", temp);
    } catch (const std::exception& e) {
        throw CabinetError(e.what());
    }
    try {
        int err = d->extract(d, file, temp.c_str());
        if (err != MSPACK_ERR_OK) throw CabinetError(target + ": " + mspackErrorText(err));
        mode_t mode = fixedModes ? mode_t(0644) : defaultFileMode();
        if ((file->attribs & MSCAB_ATTRIB_EXEC) || startsLikeProgram(temp)) mode |= (mode & 0444) >> 2;
        if (file->attribs & MSCAB_ATTRIB_RDONLY) mode &= ~mode_t(0222);
        if (::fchmod(tempFd.get(), mode) != 0) throw CabinetError(target + ": " + base::posixio::errnoText(errno));
        applyStamp(tempFd.get(), file);
        tempFd.reset();
        if (::rename(temp.c_str(), target.c_str()) != 0)
            throw CabinetError(target + ": " + base::posixio::errnoText(errno));
    } catch (...) {
        ::unlink(temp.c_str());
        throw;
    }
}

}  // namespace

std::vector<std::string> ExtractCabinet(const std::string& cabinetPath, const std::string& destFolder, bool fixedModes) {
    Decompressor d(mspack_create_cab_decompressor(nullptr));
    if (!d) throw CabinetError("cannot start the cabinet decoder");
    mscabd_cabinet* cab = d->open(d.get(), cabinetPath.c_str());
    if (!cab) throw CabinetError(cabinetPath + ": " + mspackErrorText(d->last_error(d.get())));
    OpenCabinet guard(d.get(), cab);

    std::vector<std::string> written;
    for (mscabd_file* file = cab->files; file; file = file->next) {
        const std::string name = storedName(file);
        auto target = base::pathrules::joinConfined(destFolder, name);
        if (!target) throw CabinetError(cabinetPath + ": stored name outside the destination: " + name);
        extractOne(d.get(), file, *target, fixedModes);
        written.push_back(*target);
    }
    return written;
}

}  // namespace setup
