#pragma once
// Byte layouts of the zip records (little-endian, APPNOTE). Each record has a
// plain struct with the fields in file order, a decode() from exactly its fixed
// bytes and an encode() producing them; the variable parts (name, extra fields,
// comment) follow the fixed bytes and are handled by the caller.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace orvo::zip {

inline constexpr uint32_t kLocalHeaderSig = 0x04034B50;
inline constexpr uint32_t kCentralHeaderSig = 0x02014B50;
inline constexpr uint32_t kEndCentralSig = 0x06054B50;
inline constexpr uint32_t kZip64EndCentralSig = 0x06064B50;
inline constexpr uint32_t kZip64LocatorSig = 0x07064B50;
inline constexpr uint32_t kDataDescriptorSig = 0x08074B50;

inline constexpr uint32_t kMarker32 = 0xFFFFFFFF;
inline constexpr uint16_t kMarker16 = 0xFFFF;

// General purpose flag bits.
inline constexpr uint16_t kFlagEncrypted = 0x0001;
inline constexpr uint16_t kFlagLevelHigh = 0x0002;
inline constexpr uint16_t kFlagLevelLow = 0x0004;
inline constexpr uint16_t kFlagDataDescriptor = 0x0008;
inline constexpr uint16_t kFlagUtf8 = 0x0800;

inline constexpr uint16_t kMethodStored = 0;
inline constexpr uint16_t kMethodDeflated = 8;
inline constexpr uint16_t kMethodAes = 99;

struct LocalHeader {
    static constexpr size_t kSize = 30;
    uint16_t versionNeeded = 20;
    uint16_t flags = 0;
    uint16_t method = 0;
    uint32_t dosDateTime = 0;  // time in the low word, date in the high word
    uint32_t crc32 = 0;
    uint32_t compressedSize = 0;
    uint32_t uncompressedSize = 0;
    uint16_t nameLength = 0;
    uint16_t extraLength = 0;

    // nullopt when the bytes are short or do not carry the signature.
    static std::optional<LocalHeader> decode(std::string_view fixedBytes);
    std::string encode() const;
};

struct CentralHeader {
    static constexpr size_t kSize = 46;
    uint16_t versionMadeBy = 45;
    uint16_t versionNeeded = 20;
    uint16_t flags = 0;
    uint16_t method = 0;
    uint32_t dosDateTime = 0;
    uint32_t crc32 = 0;
    uint32_t compressedSize = 0;
    uint32_t uncompressedSize = 0;
    uint16_t nameLength = 0;
    uint16_t extraLength = 0;
    uint16_t commentLength = 0;
    uint16_t startDisk = 0;
    uint16_t internalAttributes = 0;
    uint32_t externalAttributes = 0;
    uint32_t localHeaderOffset = 0;

    static std::optional<CentralHeader> decode(std::string_view fixedBytes);
    std::string encode() const;
};

struct EndCentralRecord {
    static constexpr size_t kSize = 22;
    uint16_t thisDisk = 0;
    uint16_t centralStartDisk = 0;
    uint16_t entriesThisDisk = 0;
    uint16_t entriesTotal = 0;
    uint32_t centralSize = 0;
    uint32_t centralOffset = 0;
    uint16_t commentLength = 0;

    static std::optional<EndCentralRecord> decode(std::string_view fixedBytes);
    std::string encode() const;
    // True when any field holds its marker, i.e. a Zip64 end record is needed.
    bool needsZip64() const;
};

struct Zip64EndCentralRecord {
    static constexpr size_t kSize = 56;
    uint64_t remainingSize = 44;
    uint16_t versionMadeBy = 45;
    uint16_t versionNeeded = 45;
    uint32_t thisDisk = 0;
    uint32_t centralStartDisk = 0;
    uint64_t entriesThisDisk = 0;
    uint64_t entriesTotal = 0;
    uint64_t centralSize = 0;
    uint64_t centralOffset = 0;

    static std::optional<Zip64EndCentralRecord> decode(std::string_view fixedBytes);
    std::string encode() const;
};

struct Zip64Locator {
    static constexpr size_t kSize = 20;
    uint32_t zip64EndDisk = 0;
    uint64_t zip64EndOffset = 0;
    uint32_t totalDisks = 1;

    static std::optional<Zip64Locator> decode(std::string_view fixedBytes);
    std::string encode() const;
};

// Optional data descriptor after the data of a flag-bit-3 entry (the reader
// only skips it; kept here so both sides agree on its size).
inline constexpr size_t kDataDescriptorSize = 16;  // with signature, 32-bit sizes

}  // namespace orvo::zip
