/*
 * Keeps one directory entry's header fields and maps between the 32-bit (16-bit for the disk)
 * header fields and their Zip64 values. A getter returns the Zip64 value only when the field holds
 * its marker and Zip64 values exist. A setter moves any value at or above the marker into Zip64
 * and stores the marker in the field. Reading an entry takes the fixed fields first, then the
 * name, then the extra fields, because name decoding uses Flags and VersionMadeBy, and Zip64
 * parsing uses which fields hold markers. zip64ForCentral and zip64ForLocal build the Zip64 field
 * for writing.
 */
#include "zip/zipheaderinfo.h"

#include "zip/ziptime.h"

namespace orvo::zip {

uint64_t TZipHeaderInfo::compressedSize64() const {
    // A field holding its marker with no Zip64 values returns the marker itself.
    return CompressedSize == kMarker32 && Zip64 ? Zip64->compressedSize : CompressedSize;
}
uint64_t TZipHeaderInfo::uncompressedSize64() const {
    return UncompressedSize == kMarker32 && Zip64 ? Zip64->uncompressedSize : UncompressedSize;
}
uint64_t TZipHeaderInfo::localHeaderOffset64() const {
    return LocalHeaderOffset == kMarker32 && Zip64 ? Zip64->localHeaderOffset : LocalHeaderOffset;
}
uint32_t TZipHeaderInfo::startDisk32() const { return StartDisk == kMarker16 && Zip64 ? Zip64->startDisk : StartDisk; }

void TZipHeaderInfo::setCompressedSize64(uint64_t v) {
    // A value equal to the marker also goes to Zip64; otherwise the field would read back through
    // the Zip64 values. Example: 5 GiB creates the Zip64 values and stores the marker in
    // CompressedSize.
    if (v >= kMarker32) {
        if (!Zip64) Zip64.emplace();
        Zip64->compressedSize = v;
        CompressedSize = kMarker32;
    } else {
        CompressedSize = uint32_t(v);
    }
}
void TZipHeaderInfo::setUncompressedSize64(uint64_t v) {
    if (v >= kMarker32) {
        if (!Zip64) Zip64.emplace();
        Zip64->uncompressedSize = v;
        UncompressedSize = kMarker32;
    } else {
        UncompressedSize = uint32_t(v);
    }
}
void TZipHeaderInfo::setLocalHeaderOffset64(uint64_t v) {
    if (v >= kMarker32) {
        if (!Zip64) Zip64.emplace();
        Zip64->localHeaderOffset = v;
        LocalHeaderOffset = kMarker32;
    } else {
        LocalHeaderOffset = uint32_t(v);
    }
}
void TZipHeaderInfo::setStartDisk32(uint32_t v) {
    if (v >= kMarker16) {
        if (!Zip64) Zip64.emplace();
        Zip64->startDisk = v;
        StartDisk = kMarker16;
    } else {
        StartDisk = uint16_t(v);
    }
}

// The size, offset and disk fields are copied raw, markers included; their real values travel in a
// separate Zip64 field.
CentralHeader TZipHeaderInfo::toCentralHeader() const {
    CentralHeader h;
    h.versionMadeBy = VersionMadeBy;
    h.versionNeeded = VersionNeeded;
    h.flags = Flags;
    h.method = headerMethod();
    h.dosDateTime = DosDateTime;
    h.crc32 = Crc32;
    h.compressedSize = CompressedSize;
    h.uncompressedSize = UncompressedSize;
    h.nameLength = NameLength;
    h.extraLength = CentralExtraLength;
    h.commentLength = CommentLength;
    h.startDisk = StartDisk;
    h.internalAttributes = InternalAttributes;
    h.externalAttributes = ExternalAttributes;
    h.localHeaderOffset = LocalHeaderOffset;
    return h;
}

void TZipHeaderInfo::takeCentralHeader(const CentralHeader& h) {
    VersionMadeBy = h.versionMadeBy;
    VersionNeeded = h.versionNeeded;
    Flags = h.flags;
    Method = h.method;
    // Stored times are clamped on entry, so later conversions see a valid stamp.
    DosDateTime = clampDosDateTime(h.dosDateTime);
    Crc32 = h.crc32;
    CompressedSize = h.compressedSize;
    UncompressedSize = h.uncompressedSize;
    NameLength = h.nameLength;
    CentralExtraLength = h.extraLength;
    CommentLength = h.commentLength;
    StartDisk = h.startDisk;
    InternalAttributes = h.internalAttributes;
    ExternalAttributes = h.externalAttributes;
    LocalHeaderOffset = h.localHeaderOffset;
}

void TZipHeaderInfo::takeLocalHeader(const LocalHeader& h) {
    // With VersionMadeBy 0, decodeName's version test never selects UTF-8; only flag bit 11 and
    // the mode decide. StartDisk, LocalHeaderOffset and the attributes are left for the caller.
    VersionMadeBy = 0;
    VersionNeeded = h.versionNeeded;
    Flags = h.flags;
    Method = h.method;
    DosDateTime = clampDosDateTime(h.dosDateTime);
    Crc32 = h.crc32;
    CompressedSize = h.compressedSize;
    UncompressedSize = h.uncompressedSize;
    NameLength = h.nameLength;
    LocalExtraLength = h.extraLength;
    CentralExtraLength = 0;
    CommentLength = 0;
}

void TZipHeaderInfo::takeStoredName(std::string_view bytes) {
    SplitName s = splitEntryName(decodeName(bytes, Flags, VersionMadeBy, OEMConvert));
    Directory = std::move(s.directory);
    FileName = std::move(s.fileName);
}

void TZipHeaderInfo::takeExtraFields(std::string_view area) {
    for (const ExtraField& f : parseExtraFields(area)) {
        if (f.tag == kTagZip64) {
            // The field lists values only for fields that hold their markers, so decode is told
            // which ones to expect.
            Zip64Extra z = Zip64Extra::decode(f.data, UncompressedSize == kMarker32, CompressedSize == kMarker32,
                                              LocalHeaderOffset == kMarker32, StartDisk == kMarker16);
            if (!Zip64) Zip64.emplace();
            if (z.uncompressedSize) Zip64->uncompressedSize = *z.uncompressedSize;
            if (z.compressedSize) Zip64->compressedSize = *z.compressedSize;
            if (z.localHeaderOffset) Zip64->localHeaderOffset = *z.localHeaderOffset;
            if (z.startDisk) Zip64->startDisk = *z.startDisk;
            // Four bytes are added for the field's tag and length.
            SourceZip64FieldLength = uint16_t(f.data.size() + 4);
        } else if (f.tag == kTagAes) {
            if (auto a = AesExtra::decode(f.data)) AesInfo = *a;
        } else if (f.tag == kTagUnicodePath) {
            if (auto u = UnicodePathExtra::decode(f.data)) {
                UnicodePath = UnicodePathInfo{u->version, u->nameCrc};
                // The Unicode path replaces the name decoded from the stored bytes and is always
                // read as UTF-8.
                SplitName s = splitEntryName(decodeName(u->utf8Name, kFlagUtf8, VersionMadeBy, OEMConvert));
                Directory = std::move(s.directory);
                FileName = std::move(s.fileName);
            }
        }
    }
    if (AesInfo && Method == kMethodAes) {
        Method = AesInfo->method;
        // Strength 1 maps to AES-128 and 2 to AES-192; any other value maps to AES-256.
        switch (AesInfo->strength) {
        case 1: EncryptionStrength = TEncryptStrength::esAES128; break;
        case 2: EncryptionStrength = TEncryptStrength::esAES192; break;
        default: EncryptionStrength = TEncryptStrength::esAES256; break;
        }
    } else if (Method != kMethodAes) {
        // An AES field on an entry that is not method 99 means nothing.
        AesInfo.reset();
    }
}

Zip64Extra TZipHeaderInfo::zip64ForCentral() const {
    Zip64Extra z;
    if (UncompressedSize == kMarker32) z.uncompressedSize = uncompressedSize64();
    if (CompressedSize == kMarker32) z.compressedSize = compressedSize64();
    if (LocalHeaderOffset == kMarker32) z.localHeaderOffset = localHeaderOffset64();
    if (StartDisk == kMarker16) z.startDisk = startDisk32();
    return z;
}

Zip64Extra TZipHeaderInfo::zip64ForLocal() const {
    Zip64Extra z;
    // A local header must carry both sizes whenever the uncompressed size needs Zip64; otherwise
    // only the compressed size is carried, if it needs Zip64.
    if (UncompressedSize == kMarker32) {
        z.uncompressedSize = uncompressedSize64();
        z.compressedSize = compressedSize64();
    } else if (CompressedSize == kMarker32) {
        z.compressedSize = compressedSize64();
    }
    return z;
}

}  // namespace orvo::zip
