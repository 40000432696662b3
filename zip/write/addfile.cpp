// Adding one file or folder entry to the archive being written.
#include "zip/write/writerun.h"

#include "base/fileattr.h"
#include "base/pathrules.h"
#include "zip/write/deflater.h"
#include "zip/write/entryencryption.h"
#include "zip/write/filelistexpansion.h"
#include "zip/write/headerencoding.h"
#include "zip/ziptime.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace orvo::zip {
namespace {

constexpr size_t kReadBlock = 65535;
constexpr size_t kCrcBlock = 8192;
const char* const kFileChangedText = "\r\nThe file changed while it was being zipped.";
const char* const kFileShrankText = "\r\nThe file shrank while it was being zipped and was left out.";

// A file this close to 4 GiB gets the Zip64 field in its local header from
// the start: the header's size is fixed before the data, and deflate or the
// encryption header can push the stored size over the limit.
bool needsZip64Room(uint64_t size) {
    return size + size / 64 + (1u << 16) >= kMarker32;
}

// AE-2 entries carry no CRC: their authentication code checks the data.
uint32_t storedCrc(uint32_t crc, const std::optional<AesExtra>& aes) {
    return aes && aes->vendorVersion == 2 ? 0 : crc;
}

}  // namespace

bool TOrvoZip::Run::addFolder(const std::string& path) {
    const auto info = base::fileattr::read(path);
    if (!info) {
        if (z.OnNoSuchFile) z.OnNoSuchFile(z, path);
        return false;
    }
    auto e = std::make_shared<TZipHeaderInfo>();
    e->OEMConvert = z.OEMConvert;
    e->Directory = storedFolderFor(path + "_", paths);
    e->FileName.clear();
    if (e->Directory.empty() || nameTaken(e->Directory)) return false;
    e->ExternalAttributes = info->attributes;
    e->InternalAttributes = 0;
    e->DosDateTime = unixToDosDateTime(info->mtime);
    e->Method = kMethodStored;
    e->Crc32 = 0;
    e->setCompressedSize64(0);
    e->setUncompressedSize64(0);
    e->setLocalHeaderOffset64(out->position());
    const EncodedName name = encodeName(storedNameOf(e->Directory, ""), z.OEMConvert);
    out->write(encodeLocalHeader(*e, name, {}));
    record({e, name, {}, {}});
    blockDone();
    return true;
}

bool TOrvoZip::Run::addFile(const Step& step) {
    const std::string& path = step.path;
    // The file itself: ready from a worker, or opened here.
    PreparedFile prepared;
    bool streamed = step.job < 0;
    if (!streamed) {
        prepared = pipeline->take(size_t(step.job), [this] { blockDone(); });
    }
    base::posixio::UniqueFd fd;
    uint64_t statSize = 0;
    for (;;) {
        if (streamed) {
            const auto info = base::fileattr::read(path);
            prepared.state = PreparedFile::State::Missing;
            if (info) {
                prepared.attributes = info->attributes;
                prepared.mtime = info->mtime;
                fd.reset(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
                struct stat st{};
                const bool ok = fd && ::fstat(fd.get(), &st) == 0 && S_ISREG(st.st_mode);
                prepared.state = ok ? PreparedFile::State::Ready
                                    : (!fd && errno == ENOENT ? PreparedFile::State::Missing
                                                              : PreparedFile::State::OpenFailed);
                statSize = ok ? uint64_t(st.st_size) : 0;
            }
        }
        if (prepared.state == PreparedFile::State::Missing) {
            if (z.OnNoSuchFile) z.OnNoSuchFile(z, path);
            return false;
        }
        if (prepared.state == PreparedFile::State::Ready) break;
        bool retry = false;
        if (z.OnSkippingFile) z.OnSkippingFile(z, TSkipReason::srFileOpenError, path, -1, retry);
        if (!retry) return false;
        streamed = true;  // the retry opens the file here
    }
    if (!streamed) statSize = prepared.statSize;
    // Data that ends before the size the file had when it was opened was cut
    // while being read: left out rather than stored torn.
    auto shrank = [&] {
        z.Ui.showMessage(path, kFileShrankText);
        bool retry = false;
        if (z.OnSkippingFile) z.OnSkippingFile(z, TSkipReason::srFileChanged, path, -1, retry);
        return false;
    };
    if (!streamed && prepared.bytesRead < statSize) return shrank();

    // The record, and the duplicate test.
    auto e = std::make_shared<TZipHeaderInfo>();
    e->OEMConvert = z.OEMConvert;
    e->ExternalAttributes = prepared.attributes;
    e->InternalAttributes = 0;
    e->DosDateTime = unixToDosDateTime(prepared.mtime);
    e->FileName = base::pathrules::fileNameOf(path);
    e->Directory = storedFolderFor(path, paths);
    e->setUncompressedSize64(streamed ? statSize : prepared.bytesRead);
    e->setLocalHeaderOffset64(out->position());
    if (nameTaken(e->fullName())) {
        bool retry = false;
        if (z.OnSkippingFile) z.OnSkippingFile(z, TSkipReason::srNoOverwrite, path, -1, retry);
        return false;
    }
    // The handler may skip the file or adjust the record (a comment, say).
    bool skip = false;
    if (z.OnStartZip) z.OnStartZip(z, path, *e, skip);
    if (skip) {
        bool retry = false;
        if (z.OnSkippingFile) z.OnSkippingFile(z, TSkipReason::srSkippedInStartZip, path, -1, retry);
        return false;
    }

    EncodeSettings es = settings;
    es.store = z.PackLevel == 0 || matchesList(z.NoCompressList, path);
    e->Method = es.method();
    if (es.encrypted()) {
        e->Flags |= kFlagEncrypted;
        e->EncryptionStrength = es.strength;
    }
    if (z.PackLevel <= 2) e->Flags |= kFlagLevelLow;
    if (z.PackLevel > 7) e->Flags |= kFlagLevelHigh;
    const EncodedName name = encodeName(storedNameOf(e->Directory, e->FileName), z.OEMConvert);
    const std::string comment = e->Comment.value_or(std::string());
    const uint64_t headerAt = out->position();
    uint64_t bytesRead = 0;

    if (!streamed) {
        // The data is complete: the header is written once with its final values.
        bytesRead = prepared.bytesRead;
        e->AesInfo = prepared.data.aes;
        e->Crc32 = storedCrc(prepared.crc, e->AesInfo);
        e->setCompressedSize64(prepared.data.bytes.size());
        out->write(encodeLocalHeader(*e, name, {}));
        const std::string& body = prepared.data.bytes;
        size_t off = 0;
        do {  // at least once: an empty file still reports its progress
            const size_t n = std::min(kReadBlock, body.size() - off);
            out->write(body.data() + off, n);
            off += n;
            const uint64_t fileDone = body.empty() ? bytesRead : bytesRead * off / body.size();
            percent(fileDone, bytesRead, doneBytes + fileDone);
            blockDone();
        } while (off < body.size());
    } else {
        // Traditional encryption puts part of the CRC in front of the
        // data, so the file is read once beforehand for it.
        uint32_t crc = 0;
        std::string buf(kReadBlock, '\0');
        if (es.encrypted() && !es.aes()) {
            for (;;) {
                const size_t got = base::posixio::readFull(fd.get(), buf.data(), kCrcBlock, path);
                if (got == 0) break;
                crc = crc32Update(crc, reinterpret_cast<const uint8_t*>(buf.data()), got);
                z.checkCancel();
            }
            ::lseek(fd.get(), 0, SEEK_SET);
        }
        uint64_t outBytes = 0;
        StreamEncoder enc(es, crc, [&](const uint8_t* p, size_t n) {
            out->write(p, n);
            outBytes += n;
            blockDone();
        });
        e->AesInfo = enc.aesField();
        const bool reserve = needsZip64Room(statSize);
        out->write(encodeLocalHeader(*e, name, {}, reserve));
        enc.begin();
        uint32_t dataCrc = 0;
        for (;;) {
            const size_t got = base::posixio::readFull(fd.get(), buf.data(), kReadBlock, path);
            if (got == 0) break;
            const auto* p = reinterpret_cast<const uint8_t*>(buf.data());
            dataCrc = crc32Update(dataCrc, p, got);
            bytesRead += got;
            enc.feed(p, got);
            percent(bytesRead, statSize, doneBytes + bytesRead);
        }
        enc.finish();
        if (bytesRead < statSize) {
            out->truncate(headerAt);
            return shrank();
        }
        // The final values go into the header written before the data.
        e->Crc32 = storedCrc(dataCrc, e->AesInfo);
        e->setUncompressedSize64(bytesRead);
        e->setCompressedSize64(outBytes);
        if (!reserve && !e->zip64ForLocal().empty())
            throw EOrvoZipException(path + ": the file grew past 4 GiB while it was being zipped");
        const std::string header = encodeLocalHeader(*e, name, {}, reserve);
        out->writeAt(headerAt, header.data(), header.size());
    }

    // A changed file, the end event.
    if (bytesRead != statSize) z.Ui.showMessage(path, kFileChangedText);
    doneBytes += bytesRead;
    record({e, name, {}, comment});
    addedFiles.push_back(path);
    if (z.OnEndZip) z.OnEndZip(z, path, bytesRead, e->compressedSize64(), out->position());
    return true;
}

}  // namespace orvo::zip
