#pragma once
// One directory entry (TZipHeaderInfo) and its conversions from and to the
// central and local header records. 32-bit (16-bit) fields that hold their
// marker take their value from the Zip64 values; the 64-bit accessors hide that.
#include "zip/extrafields.h"
#include "zip/records.h"
#include "zip/zipnames.h"

#include <cstdint>
#include <optional>
#include <string>

namespace orvo::zip {

enum class TEncryptStrength { esPKStandard, esAES128, esAES192, esAES256 };

// The Zip64 extra field as the record keeps it: every value, present or not.
struct Zip64Values {
    uint64_t uncompressedSize = 0;
    uint64_t compressedSize = 0;
    uint64_t localHeaderOffset = 0;
    uint32_t startDisk = 0;
};

struct UnicodePathInfo {
    uint8_t version = 1;
    uint32_t nameCrc = 0;
};

class TZipHeaderInfo {
public:
    uint16_t VersionMadeBy = 45;
    uint16_t VersionNeeded = 20;
    uint16_t Flags = 0;
    uint32_t DosDateTime = 0;
    uint32_t Crc32 = 0xFFFFFFFF;
    uint32_t CompressedSize = 0;
    uint32_t UncompressedSize = 0;
    uint16_t NameLength = 0;
    uint16_t CentralExtraLength = 0;
    uint16_t LocalExtraLength = 0;
    uint16_t CommentLength = 0;
    uint16_t StartDisk = 0;
    uint16_t InternalAttributes = 1;
    uint32_t ExternalAttributes = 0x20;
    uint32_t LocalHeaderOffset = 0;
    int64_t CentralHeaderOffset = 0;
    uint32_t CentralHeaderDisk = 0;  // the part that holds the central header (split sets)
    std::string FileName;   // UTF-8, without folder
    std::string Directory;  // folder with trailing "/", or empty
    std::optional<Zip64Values> Zip64;
    std::optional<AesExtra> AesInfo;
    std::optional<UnicodePathInfo> UnicodePath;
    TEncryptStrength EncryptionStrength = TEncryptStrength::esPKStandard;
    std::optional<std::string> Comment;  // 8-bit bytes as stored; read on first request
    bool MatchFlag = false;
    bool Selected = false;
    TOEMConvert OEMConvert = TOEMConvert::oemFlexible;
    // Where the central extra fields lie in the archive the entry came from.
    uint64_t SourceExtraPosition = 0;
    uint16_t SourceCentralExtraLength = 0;
    uint16_t SourceZip64FieldLength = 0;
    uint16_t Method = 8;  // the real method (for AES entries the one in the AES field)

    uint64_t compressedSize64() const;
    uint64_t uncompressedSize64() const;
    uint64_t localHeaderOffset64() const;
    uint32_t startDisk32() const;
    void setCompressedSize64(uint64_t v);
    void setUncompressedSize64(uint64_t v);
    void setLocalHeaderOffset64(uint64_t v);
    void setStartDisk32(uint32_t v);

    bool isEncrypted() const { return (Flags & kFlagEncrypted) || AesInfo.has_value(); }
    bool isAes() const { return AesInfo.has_value(); }
    bool isFolder() const { return FileName.empty(); }
    bool hasDataDescriptor() const { return Flags & kFlagDataDescriptor; }
    // A traditionally encrypted entry written with a data descriptor: its
    // encryption header's check byte was made from the time, not the CRC, and
    // readers tell which from this flag, so a copy must keep it.
    bool checkByteFromTime() const { return (Flags & kFlagEncrypted) && !AesInfo && hasDataDescriptor(); }
    // folder + name, "/"-separated.
    std::string fullName() const { return Directory + FileName; }
    // The method written into the headers: 99 for AES entries.
    uint16_t headerMethod() const { return AesInfo ? kMethodAes : Method; }

    // The fixed fields of a central header (the name, extra and comment
    // lengths as currently recorded).
    CentralHeader toCentralHeader() const;
    // Takes the fixed fields of a central header (time through the clamp).
    // Name, folder and extra fields are applied separately.
    void takeCentralHeader(const CentralHeader& h);
    // Takes the fixed fields of a local header (used by the recovery scan).
    void takeLocalHeader(const LocalHeader& h);
    // Decodes the stored name bytes into FileName and Directory.
    void takeStoredName(std::string_view bytes);
    // Parses an extra area of a header whose fixed fields were taken: the
    // Zip64 values for the fields holding markers, the AES field (strength,
    // real method) and a Unicode path field (replaces name and folder).
    void takeExtraFields(std::string_view area);

    // The Zip64 field for a central header: a value for every field that holds
    // its marker; empty when none does.
    Zip64Extra zip64ForCentral() const;
    // The Zip64 field for a local header: both sizes whenever the uncompressed
    // size needs one; empty when it does not.
    Zip64Extra zip64ForLocal() const;
};

}  // namespace orvo::zip
