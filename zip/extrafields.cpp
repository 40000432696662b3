/*
 * Walks an extra area as consecutive 4-byte tag/size headers, each followed by its data, to list,
 * find or strip fields. It also converts the data of the Zip64, AES and Unicode path fields to and
 * from structs. Each encode writes fields in the same order its decode reads them.
 */
#include "zip/extrafields.h"

#include "zip/bytes.h"

#include <algorithm>

namespace orvo::zip {

std::vector<ExtraField> parseExtraFields(std::string_view area) {
    std::vector<ExtraField> fields;
    size_t pos = 0;
    // A field header needs 4 bytes, and fewer left at the end are ignored. The size test subtracts
    // instead of adding, so it cannot overflow: with 9 bytes left, a size of 5 fits and a size of
    // 6 stops the loop.
    while (area.size() - pos >= 4) {
        auto* p = reinterpret_cast<const uint8_t*>(area.data() + pos);
        uint16_t tag = getU16(p), size = getU16(p + 2);
        if (area.size() - pos - 4 < size) break;
        fields.push_back({tag, std::string(area.substr(pos + 4, size))});
        pos += 4 + size_t(size);
    }
    return fields;
}

std::optional<ExtraField> findExtraField(std::string_view area, uint16_t tag) {
    // Parses the whole area on each call and returns the first field with the tag.
    for (auto& f : parseExtraFields(area))
        if (f.tag == tag) return f;
    return std::nullopt;
}

std::string encodeExtraField(uint16_t tag, std::string_view data) {
    ByteWriter w;
    w.u16(tag);
    w.u16(uint16_t(data.size()));
    w.bytes(data);
    return w.take();
}

std::string removeExtraFields(std::string_view area, std::initializer_list<uint16_t> tags) {
    std::string out;
    size_t pos = 0;
    while (area.size() - pos >= 4) {
        auto* p = reinterpret_cast<const uint8_t*>(area.data() + pos);
        uint16_t tag = getU16(p), size = getU16(p + 2);
        if (area.size() - pos - 4 < size) break;
        if (std::find(tags.begin(), tags.end(), tag) == tags.end()) out.append(area.substr(pos, 4 + size_t(size)));
        pos += 4 + size_t(size);
    }
    // Whatever the loop did not consume, a damaged field or fewer than 4 trailing bytes, is
    // appended unchanged.
    out.append(area.substr(pos));
    return out;
}

Zip64Extra Zip64Extra::decode(std::string_view data, bool hasUncompressed, bool hasCompressed, bool hasOffset,
                              bool hasDisk) {
    Zip64Extra z;
    ByteReader r(data);
    // Values are read in this fixed order, each only when flagged and when at least its width
    // remains.
    if (hasUncompressed && r.remaining() >= 8) z.uncompressedSize = r.u64();
    if (hasCompressed && r.remaining() >= 8) z.compressedSize = r.u64();
    if (hasOffset && r.remaining() >= 8) z.localHeaderOffset = r.u64();
    if (hasDisk && r.remaining() >= 4) z.startDisk = r.u32();
    return z;
}

std::string Zip64Extra::encode() const {
    ByteWriter w;
    if (uncompressedSize) w.u64(*uncompressedSize);
    if (compressedSize) w.u64(*compressedSize);
    if (localHeaderOffset) w.u64(*localHeaderOffset);
    if (startDisk) w.u32(*startDisk);
    return w.take();
}

std::optional<AesExtra> AesExtra::decode(std::string_view data) {
    // The 7 bytes are version 2, vendor 2, strength 1 and method 2.
    if (data.size() < kDataSize) return std::nullopt;
    ByteReader r(data);
    AesExtra a;
    a.vendorVersion = r.u16();
    a.vendorId = r.u16();
    a.strength = r.u8();
    a.method = r.u16();
    return a;
}

std::string AesExtra::encode() const {
    ByteWriter w;
    w.u16(vendorVersion);
    w.u16(vendorId);
    w.u8(strength);
    w.u16(method);
    return w.take();
}

size_t AesExtra::keyLength() const {
    switch (strength) {
    case 1: return 16;
    case 2: return 24;
    case 3: return 32;
    default: return 0;
    }
}

std::optional<UnicodePathExtra> UnicodePathExtra::decode(std::string_view data) {
    // One version byte and a 4-byte CRC come first. The name is everything after them and may be
    // empty.
    if (data.size() < 5) return std::nullopt;
    ByteReader r(data);
    UnicodePathExtra u;
    u.version = r.u8();
    u.nameCrc = r.u32();
    u.utf8Name = std::string(data.substr(5));
    return u;
}

std::string UnicodePathExtra::encode() const {
    ByteWriter w;
    w.u8(version);
    w.u32(nameCrc);
    w.bytes(utf8Name);
    return w.take();
}

}  // namespace orvo::zip
