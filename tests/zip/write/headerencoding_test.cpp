/*
 * Encodes local and central ZIP headers from a TZipHeaderInfo, decodes them again and inspects
 * their fixed fields and extra fields. The cases show when Zip64 markers and the Zip64 extra field
 * appear. Kept extra fields stay in front, while an old Zip64 or AES field is replaced. AES and
 * names outside the code pages change the method, version and flags.
 */
#include "zip/bytes.h"
#include "zip/extrafields.h"
#include "zip/write/headerencoding.h"

#include <gtest/gtest.h>

using namespace orvo::zip;

namespace {

// An entry named big.bin with a fixed CRC and 64-bit sizes and offset, so each test picks which
// values exceed 32 bits.
TZipHeaderInfo entry(uint64_t uncompressed, uint64_t compressed, uint64_t offset) {
    TZipHeaderInfo e;
    e.FileName = "big.bin";
    e.Crc32 = 0x12345678;
    e.setUncompressedSize64(uncompressed);
    e.setCompressedSize64(compressed);
    e.setLocalHeaderOffset64(offset);
    return e;
}

EncodedName ascii(const char* n) { return encodeName(n, TOEMConvert::oemFlexible); }

// The extra fields start after the header's fixed part (30 bytes for a local header, 46 for a
// central one) and its name.
std::string extraOf(const std::string& header, size_t fixed, uint16_t nameLength, uint16_t extraLength) {
    return header.substr(fixed + nameLength, extraLength);
}

}  // namespace

// In a local header, a 5 GiB uncompressed size puts both sizes in the Zip64 field, even the
// 1000-byte compressed size that would fit. Its 16 data bytes plus the 4-byte tag and length make
// the 20 kept in LocalExtraLength.
TEST(LocalHeader, EntryOf4GiBHasBothSizesInTheZip64Field) {
    TZipHeaderInfo e = entry(5ull << 30, 1000, 0);
    const std::string h = encodeLocalHeader(e, ascii("big.bin"), {});
    const auto lh = LocalHeader::decode(h);
    ASSERT_TRUE(lh);
    EXPECT_EQ(lh->versionNeeded, 45);
    EXPECT_EQ(lh->uncompressedSize, kMarker32);
    EXPECT_EQ(lh->compressedSize, kMarker32);
    const auto z = findExtraField(extraOf(h, 30, lh->nameLength, lh->extraLength), kTagZip64);
    ASSERT_TRUE(z);
    ASSERT_EQ(z->data.size(), 16u);
    EXPECT_EQ(getU64(reinterpret_cast<const uint8_t*>(z->data.data())), 5ull << 30);
    EXPECT_EQ(getU64(reinterpret_cast<const uint8_t*>(z->data.data()) + 8), 1000u);
    EXPECT_EQ(e.LocalExtraLength, 20);
}

TEST(LocalHeader, SmallEntryHasNoExtraAndNoDataDescriptorFlag) {
    // A local header holds no offset, so an 8 GiB offset needs no Zip64 field. The data-descriptor
    // flag is dropped while the encryption flag stays.
    TZipHeaderInfo e = entry(10, 12, 1ull << 33);
    e.Flags = kFlagDataDescriptor | kFlagEncrypted;
    const auto lh = LocalHeader::decode(encodeLocalHeader(e, ascii("big.bin"), {}));
    ASSERT_TRUE(lh);
    EXPECT_EQ(lh->versionNeeded, 20);
    EXPECT_EQ(lh->extraLength, 0);
    EXPECT_EQ(lh->flags, kFlagEncrypted);
    EXPECT_EQ(lh->compressedSize, 12u);
}

TEST(LocalHeader, KeptExtraFollowsTheNewFieldsWithoutItsOldZip64) {
    TZipHeaderInfo e = entry(10, 12, 0);
    const std::string unixTime = encodeExtraField(0x5455, std::string("\x01\x02\x03\x04\x05", 5));
    // The old Zip64 field in the kept extra is dropped, since these sizes fit in 32 bits, and the
    // other field is kept unchanged.
    const std::string oldZip64 = encodeExtraField(kTagZip64, std::string(16, '\0'));
    const std::string h = encodeLocalHeader(e, ascii("a"), oldZip64 + unixTime);
    const auto lh = LocalHeader::decode(h);
    ASSERT_TRUE(lh);
    EXPECT_EQ(extraOf(h, 30, lh->nameLength, lh->extraLength), unixTime);
}

TEST(CentralHeader, OnlyTheValuesThatNeedItGoToTheZip64Field) {
    // Only the 5 GiB size and the 6 GiB offset overflow, so the 16-byte Zip64 field holds just
    // those two, with the offset at byte 8. The 1000-byte compressed size stays in its 32-bit
    // field, and the comment comes last.
    TZipHeaderInfo e = entry(5ull << 30, 1000, 6ull << 30);
    const std::string h = encodeCentralHeader(e, ascii("big.bin"), {}, "note");
    const auto ch = CentralHeader::decode(h);
    ASSERT_TRUE(ch);
    EXPECT_EQ(ch->versionNeeded, 45);
    EXPECT_EQ(ch->versionMadeBy, 0x002D);
    EXPECT_EQ(ch->uncompressedSize, kMarker32);
    EXPECT_EQ(ch->compressedSize, 1000u);
    EXPECT_EQ(ch->localHeaderOffset, kMarker32);
    const auto z = findExtraField(extraOf(h, 46, ch->nameLength, ch->extraLength), kTagZip64);
    ASSERT_TRUE(z);
    ASSERT_EQ(z->data.size(), 16u);
    EXPECT_EQ(getU64(reinterpret_cast<const uint8_t*>(z->data.data()) + 8), 6ull << 30);
    EXPECT_EQ(h.substr(h.size() - 4), "note");
}

TEST(CentralHeader, KeptFieldsComeFirstThenZip64ThenAes) {
    // The 20 GiB offset needs Zip64, and with AesInfo set the method becomes kMethodAes. The AES
    // field passed in as kept extra is not repeated: three fields result, with the 7-byte AES
    // field last.
    TZipHeaderInfo e = entry(10, 40, 5ull << 32);
    e.Method = 8;
    e.AesInfo = AesExtra{};
    const std::string unicodePath = encodeExtraField(kTagUnicodePath, std::string("\x01\0\0\0\0x", 6));
    const std::string h = encodeCentralHeader(e, ascii("a"), unicodePath + encodeExtraField(kTagAes, AesExtra{}.encode()), {});
    const auto ch = CentralHeader::decode(h);
    ASSERT_TRUE(ch);
    EXPECT_EQ(ch->method, kMethodAes);
    EXPECT_EQ(ch->versionNeeded, 51);
    const auto fields = parseExtraFields(extraOf(h, 46, ch->nameLength, ch->extraLength));
    ASSERT_EQ(fields.size(), 3u);
    EXPECT_EQ(fields[0].tag, kTagUnicodePath);
    EXPECT_EQ(fields[1].tag, kTagZip64);
    EXPECT_EQ(fields[2].tag, kTagAes);
    EXPECT_EQ(fields[2].data.size(), 7u);
}

TEST(CentralHeader, NameOutsideTheCodePagesIsUtf8) {
    TZipHeaderInfo e = entry(1, 1, 0);
    const EncodedName n = encodeName("\xE6\x97\xA5.txt", TOEMConvert::oemFlexible);
    const auto ch = CentralHeader::decode(encodeCentralHeader(e, n, {}, {}));
    ASSERT_TRUE(ch);
    EXPECT_EQ(ch->versionMadeBy, 0x0B2D);
    EXPECT_EQ(ch->flags & kFlagUtf8, kFlagUtf8);
}
