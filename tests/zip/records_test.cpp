/*
 * Tests the fixed-size zip records, extra fields and the end-of-central-directory helper. Records
 * are encoded, checked for size, signature and chosen field offsets, decoded again and re-encoded
 * to the same bytes, and decoding refuses input that is too short or has a foreign signature.
 * Extra-field parsing stops at a damaged tail, and the Zip64 extra holds only the values its flags
 * mark. TEndCentral moves values that do not fit into a Zip64 record and writes the matching tail
 * of records.
 */
#include "zip/endcentral.h"
#include "zip/extrafields.h"
#include "zip/records.h"

#include <gtest/gtest.h>

using namespace orvo::zip;

TEST(Records, LocalHeaderRoundTrip) {
    LocalHeader h;
    h.versionNeeded = 45;
    h.flags = 0x0809;
    h.method = 8;
    h.dosDateTime = 0x5A8B6C21;
    h.crc32 = 0xDEADBEEF;
    h.compressedSize = 123;
    // 0xFFFFFFFF is the 32-bit marker value; the round trip shows it is stored as given.
    h.uncompressedSize = 0xFFFFFFFF;
    h.nameLength = 7;
    h.extraLength = 20;
    std::string bytes = h.encode();
    ASSERT_EQ(bytes.size(), LocalHeader::kSize);
    EXPECT_EQ(bytes.substr(0, 4), std::string("PK\3\4"));
    auto back = LocalHeader::decode(bytes);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->encode(), bytes);
    EXPECT_EQ(back->crc32, 0xDEADBEEFu);
    EXPECT_EQ(back->extraLength, 20);
}

TEST(Records, CentralHeaderRoundTripAndFieldOffsets) {
    CentralHeader h;
    h.versionMadeBy = 0x0B2D;
    h.localHeaderOffset = 0x01020304;
    h.externalAttributes = 0x20;
    h.commentLength = 5;
    std::string bytes = h.encode();
    ASSERT_EQ(bytes.size(), CentralHeader::kSize);
    EXPECT_EQ(bytes.substr(0, 4), std::string("PK\1\2"));
    EXPECT_EQ(uint8_t(bytes[5]), 0x0B);           // version made by, high byte
    EXPECT_EQ(uint8_t(bytes[42]), 0x04);          // local header offset, low byte
    EXPECT_EQ(uint8_t(bytes[32]), 5);             // comment length
    auto back = CentralHeader::decode(bytes);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->encode(), bytes);
}

TEST(Records, DecodeRefusesShortOrForeignBytes) {
    // A default end record encodes to 22 bytes, so 21 bytes are refused.
    std::string end = EndCentralRecord{}.encode();
    EXPECT_TRUE(EndCentralRecord::decode(end));
    EXPECT_FALSE(EndCentralRecord::decode(end.substr(0, 21)));
    // Long enough for a local header, but refused because the signature is that of an end record.
    EXPECT_FALSE(LocalHeader::decode(end + std::string(10, '\0')));
    EXPECT_FALSE(CentralHeader::decode(""));
}

TEST(Records, Zip64RecordsRoundTrip) {
    Zip64EndCentralRecord z;
    z.entriesTotal = 70000;
    z.centralOffset = 0x123456789ull;
    std::string zb = z.encode();
    ASSERT_EQ(zb.size(), Zip64EndCentralRecord::kSize);
    EXPECT_EQ(Zip64EndCentralRecord::decode(zb)->centralOffset, 0x123456789ull);
    Zip64Locator l;
    l.zip64EndOffset = 0x100000000ull;
    std::string lb = l.encode();
    ASSERT_EQ(lb.size(), Zip64Locator::kSize);
    EXPECT_EQ(Zip64Locator::decode(lb)->zip64EndOffset, 0x100000000ull);
}

TEST(ExtraFields, ParseStopsAtDamagedTail) {
    // The first field takes 4 + 5 bytes and the AES one 4 + 7, so the damaged field starts at byte
    // 20.
    std::string area = encodeExtraField(0x5455, "abcde") + encodeExtraField(kTagAes, AesExtra{}.encode());
    area += std::string("\x01\x00\x40\x00xx", 6);  // declares 64 bytes, has 2
    auto fields = parseExtraFields(area);
    ASSERT_EQ(fields.size(), 2u);
    EXPECT_EQ(fields[0].tag, 0x5455);
    EXPECT_EQ(fields[1].tag, kTagAes);
    // Removing the AES field keeps the unparsed damaged tail as raw bytes after the fields that
    // remain.
    EXPECT_EQ(removeExtraFields(area, {kTagAes}), encodeExtraField(0x5455, "abcde") + area.substr(20));
}

TEST(ExtraFields, Zip64HoldsOnlyMarkedValuesInOrder) {
    Zip64Extra z;
    z.uncompressedSize = 5000000000ull;
    z.localHeaderOffset = 7;
    // Two present values of 8 bytes each give 16 bytes; compressedSize is left out because it was
    // never set.
    std::string data = z.encode();
    EXPECT_EQ(data.size(), 16u);
    // With the first and third flags set, the 16 bytes read back as the uncompressed size and then
    // the local header offset.
    Zip64Extra back = Zip64Extra::decode(data, true, false, true, false);
    EXPECT_EQ(back.uncompressedSize, 5000000000ull);
    EXPECT_FALSE(back.compressedSize);
    EXPECT_EQ(back.localHeaderOffset, 7u);
    // A short field leaves the missing value empty instead of reading past it.
    EXPECT_FALSE(Zip64Extra::decode(data.substr(0, 12), true, false, true, false).localHeaderOffset);
}

TEST(ExtraFields, AesAndUnicodePath) {
    AesExtra a;
    a.vendorVersion = 2;
    a.strength = 1;
    a.method = 0;
    std::string data = a.encode();
    ASSERT_EQ(data.size(), 7u);
    EXPECT_EQ(encodeExtraField(kTagAes, data).size(), 11u);
    auto back = AesExtra::decode(data);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->vendorId, 0x4541);
    // Strength 1 gives a 16-byte key and an 8-byte salt; vendorId is filled by the default
    // encoding.
    EXPECT_EQ(back->keyLength(), 16u);
    EXPECT_EQ(back->saltLength(), 8u);
    UnicodePathExtra u{1, 0x12345678, "d\xC3\xA4t"};
    EXPECT_EQ(UnicodePathExtra::decode(u.encode())->utf8Name, "d\xC3\xA4t");
    // Three bytes are too short to be a Unicode path field.
    EXPECT_FALSE(UnicodePathExtra::decode("abc"));
}

TEST(EndCentral, MarkersMoveValuesToZip64Record) {
    TEndCentral e;
    e.setEntriesTotal(3);
    e.setCentralOffset(0x100000000ull);
    // An offset beyond 32 bits leaves kMarker32 in the plain record and creates the Zip64 record
    // that holds the real value.
    EXPECT_EQ(e.Record.centralOffset, kMarker32);
    ASSERT_TRUE(e.Zip64End);
    EXPECT_EQ(e.centralOffset(), 0x100000000ull);
    e.setEntriesTotal(70000);
    // 70000 exceeds 16 bits, so the plain field holds kMarker16 while the getter reads the Zip64
    // value.
    EXPECT_EQ(e.Record.entriesTotal, kMarker16);
    EXPECT_EQ(e.entriesTotal(), 70000u);
    e.setEntriesTotal(5);  // fits again: the field and the Zip64 record agree
    EXPECT_EQ(e.Record.entriesTotal, 5);
    EXPECT_EQ(e.Zip64End->entriesTotal, 5u);

    std::string tail = e.encodeTail(1000);
    // The tail is the 56-byte Zip64 end record, the 20-byte locator and the 22-byte end record;
    // the argument given to encodeTail is the offset the locator reports for the Zip64 record.
    ASSERT_EQ(tail.size(), 56u + 20u + 22u);
    auto loc = Zip64Locator::decode(tail.substr(56, 20));
    ASSERT_TRUE(loc);
    EXPECT_EQ(loc->zip64EndOffset, 1000u);
    EXPECT_EQ(loc->totalDisks, 1u);
}

TEST(EndCentral, PlainTailCarriesComment) {
    TEndCentral e;
    e.setComment("hello");
    std::string tail = e.encodeTail(0);
    // 22 bytes of end record plus the 5-byte comment; no Zip64 parts are written while every value
    // fits.
    ASSERT_EQ(tail.size(), 27u);
    EXPECT_EQ(EndCentralRecord::decode(tail)->commentLength, 5);
    EXPECT_EQ(tail.substr(22), "hello");
}
