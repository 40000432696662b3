/*
 * Builds an entry's local header, data descriptor and central header from its TZipHeaderInfo and
 * encoded name. Both headers merge extra fields kept from an older archive with the Zip64 and AES
 * fields made for the entry. Both also write the resulting lengths back into the entry, so its
 * stored lengths match the bytes produced.
 */
#include "zip/write/headerencoding.h"

#include "zip/bytes.h"
#include "zip/extrafields.h"

namespace orvo::zip {
namespace {

std::string aesField(const TZipHeaderInfo& e) {
    return e.AesInfo ? encodeExtraField(kTagAes, e.AesInfo->encode()) : std::string();
}

// The extra area must fit its 16-bit length; kept fields from an older
// archive are given up first, they are the only optional part.
std::string assembleExtra(std::string kept, const std::string& own) {
    // For example, 65000 kept bytes plus 600 own bytes exceed 65535, so the result holds only the
    // 600 own bytes.
    if (kept.size() + own.size() > 0xFFFF) kept.clear();
    return kept + own;
}

// Entries are written without data descriptor, except one whose password
// check depends on it.
uint16_t keptDescriptorFlag(const TZipHeaderInfo& e) { return e.checkByteFromTime() ? 0 : kFlagDataDescriptor; }

}  // namespace

std::string encodeLocalHeader(TZipHeaderInfo& e, const EncodedName& name, std::string_view keptLocalExtra,
                              bool forceZip64, bool keepDescriptor) {
    LocalHeader h;
    h.flags = uint16_t(flagsForName(e.Flags, name) & ~(keepDescriptor ? 0 : kFlagDataDescriptor));
    h.method = e.headerMethod();
    h.dosDateTime = e.DosDateTime;
    h.crc32 = e.Crc32;

    // forceZip64 puts both sizes in the Zip64 field even when they fit in 32 bits. Once that field
    // carries the uncompressed size, both 32-bit size fields hold the marker.
    Zip64Extra z = e.zip64ForLocal();
    if (forceZip64) {
        z.uncompressedSize = e.uncompressedSize64();
        z.compressedSize = e.compressedSize64();
    }
    if (z.uncompressedSize) {
        h.uncompressedSize = kMarker32;
        h.compressedSize = kMarker32;
    } else {
        h.uncompressedSize = e.UncompressedSize;
        h.compressedSize = e.CompressedSize;
    }
    std::string own;
    if (!z.empty()) own += encodeExtraField(kTagZip64, z.encode());
    own += aesField(e);
    // Old Zip64 and AES fields are removed from the kept extra, so only the newly made ones
    // appear.
    const std::string extra = assembleExtra(removeExtraFields(keptLocalExtra, {kTagZip64, kTagAes}), own);

    h.versionNeeded = z.empty() ? 20 : 45;
    h.nameLength = uint16_t(name.bytes.size());
    h.extraLength = uint16_t(extra.size());
    e.NameLength = h.nameLength;
    e.LocalExtraLength = h.extraLength;
    return h.encode() + name.bytes + extra;
}

std::string encodeDataDescriptor(const TZipHeaderInfo& e, bool zip64) {
    // The plain form is 16 bytes: signature, CRC and two 32-bit sizes. The Zip64 form widens both
    // sizes to 64 bits, making 24.
    std::string out(zip64 ? 24 : 16, '\0');
    auto* p = reinterpret_cast<uint8_t*>(out.data());
    putU32(p, kDataDescriptorSig);
    putU32(p + 4, e.Crc32);
    if (zip64) {
        putU64(p + 8, e.compressedSize64());
        putU64(p + 16, e.uncompressedSize64());
    } else {
        putU32(p + 8, uint32_t(e.compressedSize64()));
        putU32(p + 12, uint32_t(e.uncompressedSize64()));
    }
    return out;
}

std::string encodeCentralHeader(TZipHeaderInfo& e, const EncodedName& name, std::string_view keptCentralExtra,
                                std::string_view comment) {
    const Zip64Extra z = e.zip64ForCentral();
    std::string own;
    if (!z.empty()) own += encodeExtraField(kTagZip64, z.encode());
    own += aesField(e);
    const std::string extra = assembleExtra(removeExtraFields(keptCentralExtra, {kTagZip64, kTagAes}), own);
    // The comment is cut to 65535 bytes so its length fits the 16-bit field.
    const std::string_view commentBytes = comment.substr(0, 0xFFFF);

    e.VersionMadeBy = writtenVersionMadeBy(name);
    // Version needed is 51 for AES, 45 when a Zip64 field is present and 20 otherwise. The data
    // descriptor flag is cleared unless checkByteFromTime says the password check needs it.
    e.VersionNeeded = e.AesInfo ? 51 : (z.empty() ? 20 : 45);
    e.Flags = uint16_t(flagsForName(e.Flags, name) & ~keptDescriptorFlag(e));
    e.NameLength = uint16_t(name.bytes.size());
    e.CentralExtraLength = uint16_t(extra.size());
    e.CommentLength = uint16_t(commentBytes.size());
    const CentralHeader h = e.toCentralHeader();
    return h.encode() + name.bytes + extra + std::string(commentBytes);
}

}  // namespace orvo::zip
