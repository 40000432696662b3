/*
 * Checks TZipHeaderInfo and TSortedZip against values built by hand, with no archive on disk. A
 * fresh record's defaults are pinned first. Then 64-bit sizes are split into kMarker32 in the
 * 32-bit fields plus Zip64 extras for the central and local headers. Extra fields for Zip64, AES
 * and a Unicode path are parsed into the record, and an out-of-range DOS time is clamped. Last,
 * the sorted list is checked in offset, name and date order under its three duplicate policies.
 */
#include "zip/sortedzip.h"
#include "zip/zipexceptions.h"
#include "zip/zipheaderinfo.h"

#include <gtest/gtest.h>

using namespace orvo::zip;

TEST(HeaderInfo, FreshRecordDefaults) {
    TZipHeaderInfo h;
    EXPECT_EQ(h.VersionMadeBy, 45);
    EXPECT_EQ(h.VersionNeeded, 20);
    EXPECT_EQ(h.Method, 8);
    EXPECT_EQ(h.Crc32, 0xFFFFFFFFu);
    EXPECT_EQ(h.InternalAttributes, 1);
    EXPECT_EQ(h.ExternalAttributes, 0x20u);
    EXPECT_FALSE(h.Zip64);
}

TEST(HeaderInfo, LargeValuesGoToZip64Values) {
    TZipHeaderInfo h;
    // 4ull << 30 is 4 GiB, one past what 32 bits hold, so UncompressedSize reads kMarker32 while
    // the 64-bit accessor still returns the full value; 100 fits and is kept as is.
    h.setUncompressedSize64(4ull << 30);
    h.setCompressedSize64(100);
    EXPECT_EQ(h.UncompressedSize, kMarker32);
    EXPECT_EQ(h.CompressedSize, 100u);
    EXPECT_EQ(h.uncompressedSize64(), 4ull << 30);
    // The central Zip64 extra carries only the sizes whose 32-bit slot holds the marker: the
    // uncompressed size here, not the compressed one.
    Zip64Extra central = h.zip64ForCentral();
    EXPECT_TRUE(central.uncompressedSize);
    EXPECT_FALSE(central.compressedSize);
    Zip64Extra local = h.zip64ForLocal();  // both sizes in a local header
    EXPECT_EQ(local.uncompressedSize, 4ull << 30);
    EXPECT_EQ(local.compressedSize, 100u);
}

TEST(HeaderInfo, ExtraFieldsFillZip64AesAndUnicodePath) {
    TZipHeaderInfo h;
    CentralHeader c;
    c.method = kMethodAes;
    c.flags = 1;
    // Both 32-bit slots hold the marker, so the Zip64 extra below must supply the real compressed
    // size and local header offset.
    c.compressedSize = kMarker32;
    c.localHeaderOffset = kMarker32;
    h.takeCentralHeader(c);
    h.takeStoredName("old/name.txt");
    Zip64Extra z;
    z.compressedSize = 5000000000ull;
    z.localHeaderOffset = 6000000000ull;
    AesExtra a;
    a.strength = 1;
    a.method = 0;
    UnicodePathExtra u{1, 0 /* wrong CRC: still used */, "neu/d\xC3\xA4t.txt"};
    h.takeExtraFields(encodeExtraField(kTagZip64, z.encode()) + encodeExtraField(kTagAes, a.encode()) +
                      encodeExtraField(kTagUnicodePath, u.encode()));
    EXPECT_EQ(h.compressedSize64(), 5000000000ull);
    EXPECT_EQ(h.localHeaderOffset64(), 6000000000ull);
    // The AES extra's inner method (0) becomes Method, while headerMethod() keeps the AES method
    // from the central header.
    EXPECT_EQ(h.Method, 0);
    EXPECT_EQ(h.headerMethod(), kMethodAes);
    // Strength 1 in the AES extra maps to esAES128.
    EXPECT_EQ(h.EncryptionStrength, TEncryptStrength::esAES128);
    // The Unicode path replaces the stored "old/name.txt" and is split into Directory, with its
    // trailing slash, and FileName.
    EXPECT_EQ(h.Directory, "neu/");
    EXPECT_EQ(h.FileName, "d\xC3\xA4t.txt");
}

TEST(HeaderInfo, CentralHeaderTimeIsClamped) {
    CentralHeader c;
    c.dosDateTime = 0xFFFFFFFF;
    TZipHeaderInfo h;
    h.takeCentralHeader(c);
    // Only a change from the all-ones input is asserted, and writing the central header back must
    // give the clamped value, not the original.
    EXPECT_NE(h.DosDateTime, 0xFFFFFFFFu);
    EXPECT_EQ(h.toCentralHeader().dosDateTime, h.DosDateTime);
}

namespace {
// Builds a shared entry whose local header offset is the key that ByNone ordering and duplicate
// checks use.
EntryPtr entry(const char* dir, const char* name, uint64_t offset, uint32_t time = 0) {
    auto e = std::make_shared<TZipHeaderInfo>();
    e->Directory = dir;
    e->FileName = name;
    e->setLocalHeaderOffset64(offset);
    e->DosDateTime = time;
    return e;
}
}  // namespace

TEST(SortedZip, ByNoneKeepsDataOrderAndRefusesDuplicates) {
    TSortedZip list;
    // Inserted as c, a, b; the list comes back ordered by offset 100, 200, 300.
    list.insert(entry("", "c", 300));
    list.insert(entry("", "a", 100));
    list.insert(entry("", "b", 200));
    ASSERT_EQ(list.count(), 3u);
    EXPECT_EQ(list.at(0).FileName, "a");
    EXPECT_EQ(list.at(2).FileName, "c");
    try {
        // A different name at an offset already present (200) is still a duplicate, so offset
        // alone identifies an entry in this mode.
        list.insert(entry("", "other", 200));
        FAIL();
    } catch (const EListError& e) {
        EXPECT_STREQ(e.what(), "Duplicate Object index");
    }
    // Only indexes 0 to 2 exist; 3 throws with the index in the message.
    try {
        list.at(3);
        FAIL();
    } catch (const EListError& e) {
        EXPECT_STREQ(e.what(), "Index 3 is out of range");
    }
}

TEST(SortedZip, ViewsSortByNameAndKeepEqualDates) {
    TSortedZip byName(TZipSortMode::ByName, TDuplicates::dupAccept);
    byName.insert(entry("B/", "x", 1));
    byName.insert(entry("a/", "y", 2));
    // In byte order 'B' (0x42) sorts before 'a' (0x61), so "a/" at index 0 shows the name
    // comparison ignores case.
    EXPECT_EQ(byName.at(0).Directory, "a/");
    TSortedZip ignore(TZipSortMode::ByName, TDuplicates::dupIgnore);
    ignore.insert(entry("a/", "x", 1));
    // "A/X" matches "a/x" when case is ignored; under dupIgnore the insert returns -1 instead of
    // throwing.
    EXPECT_EQ(ignore.insert(entry("A/", "X", 2)), -1);
    TSortedZip byDate(TZipSortMode::ByDate, TDuplicates::dupError);
    byDate.insert(entry("", "first", 1, 5));
    byDate.insert(entry("", "second", 2, 5));  // equal times never compare equal
    // Two equal times under dupError neither throw nor merge; the later insert sorts after the
    // earlier one.
    EXPECT_EQ(byDate.at(1).FileName, "second");
}
