// Copying an entry of the old archive into the new one: its local header is
// written anew (new offset, no data descriptor, name encoded again) and its
// compressed data is copied unchanged, never decompressed. A traditionally
// encrypted entry keeps its data descriptor: its password check needs the flag.
#include "zip/write/writerun.h"

#include "zip/write/headerencoding.h"

#include <algorithm>

namespace orvo::zip {
namespace {

constexpr size_t kCopyBlock = 16384;

}  // namespace

void TOrvoZip::Run::copyEntry(long index) {
    const TZipHeaderInfo& old = z.entries_.at(index);
    const uint32_t disk = old.startDisk32();
    const uint64_t at = old.localHeaderOffset64();
    ArchiveFile& file = z.parts_->part(disk);
    const auto local = LocalHeader::decode(file.readStringAt(at, LocalHeader::kSize));
    if (!local) throw EBadZipFile();
    const std::string oldLocalExtra = file.readStringAt(at + LocalHeader::kSize + local->nameLength, local->extraLength);
    if (oldLocalExtra.size() != local->extraLength) throw EFatalUnzipError();
    const uint64_t dataAt = at + LocalHeader::kSize + local->nameLength + local->extraLength;
    std::string keptCentral;
    if (old.SourceCentralExtraLength > 0)
        keptCentral = z.parts_->part(old.CentralHeaderDisk)
                          .readStringAt(old.SourceExtraPosition, old.SourceCentralExtraLength);
    const std::string comment = old.CommentLength > 0 ? z.EntryComment(index) : std::string();

    auto e = std::make_shared<TZipHeaderInfo>(old);
    const uint64_t compressed = old.compressedSize64();
    const uint64_t uncompressed = old.uncompressedSize64();
    // Markers only where the values need them now (the offset changes).
    e->Zip64.reset();
    e->CompressedSize = e->UncompressedSize = e->LocalHeaderOffset = 0;
    e->StartDisk = 0;
    e->setCompressedSize64(compressed);
    e->setUncompressedSize64(uncompressed);
    e->setLocalHeaderOffset64(out->position());
    if (!e->checkByteFromTime()) e->Flags = uint16_t(e->Flags & ~kFlagDataDescriptor);
    e->Comment = comment;
    // Two entries of one name in the old archive cannot both be carried over.
    if (nameTaken(e->fullName())) throw EListError();
    const EncodedName name = encodeName(storedNameOf(e->Directory, e->FileName), z.OEMConvert);
    out->write(encodeLocalHeader(*e, name, oldLocalExtra, false, e->hasDataDescriptor()));

    EntryDataSource source(*z.parts_, disk, dataAt, compressed);
    std::string buf(kCopyBlock, '\0');
    uint64_t copied = 0;
    while (copied < compressed) {
        const size_t got = source.read(reinterpret_cast<uint8_t*>(buf.data()), buf.size());
        if (got == 0) throw EFatalUnzipError();
        out->write(buf.data(), got);
        copied += got;
        if (z.OnFilePercentDone) z.OnFilePercentDone(z, int(copied * 100 / std::max<uint64_t>(compressed, 1)));
        blockDone();
    }
    if (e->hasDataDescriptor()) out->write(encodeDataDescriptor(*e, !e->zip64ForLocal().empty()));
    record({e, name, keptCentral, comment});
}

}  // namespace orvo::zip
