/*
 * Reads and writes the fixed-size parts of the zip's signature-tagged records: local and central
 * headers, the end of central directory record, its Zip64 form and the Zip64 locator. Each decode
 * checks length and signature, then reads fields in record order. Each encode writes the same
 * order, so it reproduces the bytes decode read. Names, extras and comments that follow a record
 * are not read here; only their lengths are kept for the caller.
 */
#include "zip/records.h"

#include "zip/bytes.h"

namespace orvo::zip {
namespace {

bool startsWith(ByteReader& r, size_t need, std::string_view bytes, uint32_t sig) {
    // The length test comes first, so the signature is never read from input shorter than need. On
    // true, the reader has already consumed the signature.
    return bytes.size() >= need && r.u32() == sig;
}

}  // namespace

std::optional<LocalHeader> LocalHeader::decode(std::string_view bytes) {
    ByteReader r(bytes);
    if (!startsWith(r, kSize, bytes, kLocalHeaderSig)) return std::nullopt;
    LocalHeader h;
    h.versionNeeded = r.u16();
    h.flags = r.u16();
    h.method = r.u16();
    h.dosDateTime = r.u32();
    h.crc32 = r.u32();
    h.compressedSize = r.u32();
    h.uncompressedSize = r.u32();
    h.nameLength = r.u16();
    h.extraLength = r.u16();
    // The fields read here, with the signature, take 30 bytes.
    return h;
}

std::string LocalHeader::encode() const {
    ByteWriter w;
    w.u32(kLocalHeaderSig);
    w.u16(versionNeeded);
    w.u16(flags);
    w.u16(method);
    w.u32(dosDateTime);
    w.u32(crc32);
    w.u32(compressedSize);
    w.u32(uncompressedSize);
    w.u16(nameLength);
    w.u16(extraLength);
    return w.take();
}

std::optional<CentralHeader> CentralHeader::decode(std::string_view bytes) {
    ByteReader r(bytes);
    if (!startsWith(r, kSize, bytes, kCentralHeaderSig)) return std::nullopt;
    CentralHeader h;
    h.versionMadeBy = r.u16();
    h.versionNeeded = r.u16();
    h.flags = r.u16();
    h.method = r.u16();
    h.dosDateTime = r.u32();
    h.crc32 = r.u32();
    h.compressedSize = r.u32();
    h.uncompressedSize = r.u32();
    h.nameLength = r.u16();
    h.extraLength = r.u16();
    h.commentLength = r.u16();
    h.startDisk = r.u16();
    h.internalAttributes = r.u16();
    h.externalAttributes = r.u32();
    h.localHeaderOffset = r.u32();
    // With the signature these fields take 46 bytes; name, extra and comment follow them.
    return h;
}

std::string CentralHeader::encode() const {
    ByteWriter w;
    w.u32(kCentralHeaderSig);
    w.u16(versionMadeBy);
    w.u16(versionNeeded);
    w.u16(flags);
    w.u16(method);
    w.u32(dosDateTime);
    w.u32(crc32);
    w.u32(compressedSize);
    w.u32(uncompressedSize);
    w.u16(nameLength);
    w.u16(extraLength);
    w.u16(commentLength);
    w.u16(startDisk);
    w.u16(internalAttributes);
    w.u32(externalAttributes);
    w.u32(localHeaderOffset);
    return w.take();
}

std::optional<EndCentralRecord> EndCentralRecord::decode(std::string_view bytes) {
    ByteReader r(bytes);
    if (!startsWith(r, kSize, bytes, kEndCentralSig)) return std::nullopt;
    EndCentralRecord e;
    e.thisDisk = r.u16();
    e.centralStartDisk = r.u16();
    e.entriesThisDisk = r.u16();
    e.entriesTotal = r.u16();
    e.centralSize = r.u32();
    e.centralOffset = r.u32();
    e.commentLength = r.u16();
    // With the signature these fields take 22 bytes; the archive comment follows them.
    return e;
}

std::string EndCentralRecord::encode() const {
    ByteWriter w;
    w.u32(kEndCentralSig);
    w.u16(thisDisk);
    w.u16(centralStartDisk);
    w.u16(entriesThisDisk);
    w.u16(entriesTotal);
    w.u32(centralSize);
    w.u32(centralOffset);
    w.u16(commentLength);
    return w.take();
}

bool EndCentralRecord::needsZip64() const {
    // True when any count, size or offset holds its marker, meaning the real value is in the Zip64
    // record.
    return thisDisk == kMarker16 || centralStartDisk == kMarker16 || entriesThisDisk == kMarker16 ||
           entriesTotal == kMarker16 || centralSize == kMarker32 || centralOffset == kMarker32;
}

std::optional<Zip64EndCentralRecord> Zip64EndCentralRecord::decode(std::string_view bytes) {
    ByteReader r(bytes);
    if (!startsWith(r, kSize, bytes, kZip64EndCentralSig)) return std::nullopt;
    Zip64EndCentralRecord z;
    z.remainingSize = r.u64();
    z.versionMadeBy = r.u16();
    z.versionNeeded = r.u16();
    z.thisDisk = r.u32();
    z.centralStartDisk = r.u32();
    z.entriesThisDisk = r.u64();
    z.entriesTotal = r.u64();
    z.centralSize = r.u64();
    z.centralOffset = r.u64();
    // With the signature these fields take 56 bytes.
    return z;
}

std::string Zip64EndCentralRecord::encode() const {
    ByteWriter w;
    w.u32(kZip64EndCentralSig);
    w.u64(remainingSize);
    w.u16(versionMadeBy);
    w.u16(versionNeeded);
    w.u32(thisDisk);
    w.u32(centralStartDisk);
    w.u64(entriesThisDisk);
    w.u64(entriesTotal);
    w.u64(centralSize);
    w.u64(centralOffset);
    return w.take();
}

std::optional<Zip64Locator> Zip64Locator::decode(std::string_view bytes) {
    ByteReader r(bytes);
    if (!startsWith(r, kSize, bytes, kZip64LocatorSig)) return std::nullopt;
    Zip64Locator l;
    l.zip64EndDisk = r.u32();
    // With the signature these fields take 20 bytes.
    l.zip64EndOffset = r.u64();
    l.totalDisks = r.u32();
    return l;
}

std::string Zip64Locator::encode() const {
    ByteWriter w;
    w.u32(kZip64LocatorSig);
    w.u32(zip64EndDisk);
    w.u64(zip64EndOffset);
    w.u32(totalDisks);
    return w.take();
}

}  // namespace orvo::zip
