#pragma once
// Extra fields: the generic tag/size list and the three fields the engine
// understands (Zip64 extended information, WinZip AES, Info-ZIP Unicode path).
// Each field type decodes from and encodes to its data bytes (without the
// 4-byte tag/size header); encodeExtraField() adds that header.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvo::zip {

inline constexpr uint16_t kTagZip64 = 0x0001;
inline constexpr uint16_t kTagAes = 0x9901;
inline constexpr uint16_t kTagUnicodePath = 0x7075;

struct ExtraField {
    uint16_t tag = 0;
    std::string data;
};

// Splits an extra area into fields. A field whose declared size runs past the
// end of the area ends the list (the damaged tail is ignored).
std::vector<ExtraField> parseExtraFields(std::string_view area);
std::optional<ExtraField> findExtraField(std::string_view area, uint16_t tag);
// Tag + size + data. The data must be at most 65535 bytes.
std::string encodeExtraField(uint16_t tag, std::string_view data);
// The area without any field of the given tags (byte for byte otherwise);
// a damaged tail is kept as it was.
std::string removeExtraFields(std::string_view area, std::initializer_list<uint16_t> tags);

// Zip64 extended information. Only the values whose header fields hold their
// marker are present, always in this order.
struct Zip64Extra {
    std::optional<uint64_t> uncompressedSize;
    std::optional<uint64_t> compressedSize;
    std::optional<uint64_t> localHeaderOffset;
    std::optional<uint32_t> startDisk;

    // Reads the values the caller says are present; a value missing from
    // short data stays empty.
    static Zip64Extra decode(std::string_view data, bool hasUncompressed, bool hasCompressed,
                             bool hasOffset, bool hasDisk);
    std::string encode() const;
    bool empty() const { return !uncompressedSize && !compressedSize && !localHeaderOffset && !startDisk; }
};

// WinZip AES field (AE-1 / AE-2).
enum class AesStrength : uint8_t { Aes128 = 1, Aes192 = 2, Aes256 = 3 };

struct AesExtra {
    static constexpr size_t kDataSize = 7;
    static constexpr uint16_t kVendorId = 0x4541;  // "AE"
    uint16_t vendorVersion = 1;                    // 1 = AE-1, 2 = AE-2
    uint16_t vendorId = kVendorId;
    uint8_t strength = 3;
    uint16_t method = 8;  // the real compression method

    static std::optional<AesExtra> decode(std::string_view data);
    std::string encode() const;
    // Key length in bytes for the strength (16, 24, 32), 0 for an unknown one.
    size_t keyLength() const;
    size_t saltLength() const { return keyLength() / 2; }
};

// Info-ZIP Unicode path field (read only by the engine).
struct UnicodePathExtra {
    uint8_t version = 1;
    uint32_t nameCrc = 0;  // CRC-32 of the header's name bytes (not checked on reading)
    std::string utf8Name;

    static std::optional<UnicodePathExtra> decode(std::string_view data);
    std::string encode() const;
};

}  // namespace orvo::zip
