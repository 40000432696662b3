// The layers one by one: decoders (stored, inflate, the legacy methods on
// archives from other readers' test suites), the CRC/size check, the ciphers.
#include "peers.h"
#include "tests/support/tempdir.h"
#include "zip/OrvoUnZip.h"
#include "zip/archivefile.h"
#include "zip/decoders.h"
#include "zip/entryoutput.h"
#include "zip/winzipaes.h"
#include "zip/zipcrypto.h"
#include "zipbuilder.h"

#include <gtest/gtest.h>

using namespace orvo::zip;
using namespace ziptest;

namespace {

std::string decode(uint16_t method, const std::string& input, uint64_t size = 1u << 30, uint16_t flags = 0) {
    MemorySource in(input);
    StringSink out;
    decodeEntryData({method, flags, size}, in, out);
    return out.out;
}

std::string sample(size_t n) {
    std::string s;
    for (size_t i = 0; s.size() < n; ++i) s += "line " + std::to_string(i * 7919 % 1000) + " of the sample\n";
    s.resize(n);
    return s;
}

}  // namespace

TEST(Decoders, StoredAndInflate) {
    std::string data = sample(200000);
    EXPECT_EQ(decode(0, data), data);
    EXPECT_EQ(decode(8, rawDeflate(data)), data);
    EXPECT_EQ(decode(8, rawDeflate("")), "");
}

TEST(Decoders, WholeEntryInflateMatchesStreaming) {
    std::string data = sample(300000);
    std::string packed = rawDeflate(data);
    auto whole = [&](const std::string& input, uint64_t declared) {
        MemorySource in(input);
        StringSink out;
        decodeEntryData({8, 0, declared, input.size()}, in, out);
        return out.out;
    };
    EXPECT_EQ(whole(packed, data.size()), data);
    // Longer than declared: the streaming decoder takes over and delivers what
    // is there (the size check after the decoder refuses it).
    EXPECT_EQ(whole(packed, 1000), data);
    std::string cut = packed.substr(0, packed.size() / 2);
    std::string partial = whole(cut, data.size());
    EXPECT_EQ(partial, data.substr(0, partial.size()));
    EXPECT_THROW(whole(std::string("\xFF\xFF\xFF\xFF\xFF\xFF", 6), 100), EZCompressionError);
}

TEST(Decoders, TruncatedDeflateEndsWithoutInventingData) {
    std::string data = sample(100000);
    std::string packed = rawDeflate(data);
    std::string out = decode(8, packed.substr(0, packed.size() / 2));
    EXPECT_LT(out.size(), data.size());
    EXPECT_EQ(out, data.substr(0, out.size()));
}

TEST(Decoders, GarbageDeflateIsCompressionError) {
    try {
        decode(8, std::string("\xFF\xFF\xFF\xFF\xFF\xFF", 6));
        FAIL();
    } catch (const EZCompressionError& e) {
        EXPECT_STREQ(e.what(), "error");
    }
}

TEST(Decoders, HostileLegacyStreamsStopCleanly) {
    // Random bytes: each decoder either refuses them or stops at the end of
    // its input or at the declared size, never later.
    std::string noise = sample(3000);
    for (char& c : noise) c = char(c * 37 + 11);
    for (uint16_t method : {1, 2, 3, 4, 5, 6}) {
        for (uint16_t flags : {0, 2, 4, 6}) {
            SCOPED_TRACE(testing::Message() << "method " << method << " flags " << flags);
            try {
                EXPECT_LE(decode(method, noise, 50000, flags).size(), 50000u);
            } catch (const EZCompressionError&) {
            }
        }
    }
}

TEST(ArchiveInput, EntryDataComesInBoundedBlocksAndEndsEarlyOnlyByError) {
    testsupport::TempDir tmp;
    std::string content = sample(100000);
    ArchiveParts parts(std::make_shared<ArchiveFile>(tmp.write("a.bin", content)));
    int blocks = 0;
    EntryDataSource src(parts, 0, 1000, 90000, [&] { ++blocks; });
    std::string got;
    uint8_t buf[65536];
    while (size_t n = src.read(buf, sizeof buf)) {
        EXPECT_LE(n, kInputBlockSize);
        got.append(reinterpret_cast<char*>(buf), n);
    }
    EXPECT_EQ(got, content.substr(1000, 90000));
    EXPECT_EQ(blocks, 3);
    EntryDataSource pastEnd(parts, 0, 99000, 5000);
    EXPECT_EQ(pastEnd.read(buf, sizeof buf), 1000u);
    try {
        pastEnd.read(buf, sizeof buf);
        FAIL();
    } catch (const EFatalUnzipError& e) {
        EXPECT_STREQ(e.what(), "Premature end of file reached");
    }
}

TEST(ArchiveInput, SplitSetContinuesInTheNextPart) {
    testsupport::TempDir tmp;
    tmp.write("set.z01", "0123456789");
    tmp.write("set.z02", "abcdefghij");
    ArchiveParts parts(std::make_shared<ArchiveFile>(tmp.write("set.zip", "KLMNOPQRST")));
    parts.setLastDisk(2);
    EXPECT_EQ(ArchiveParts::partName(tmp.file("set.zip"), 1), tmp.file("set.z02"));
    EntryDataSource src(parts, 0, 7, 16);
    std::string got;
    uint8_t buf[64];
    while (size_t n = src.read(buf, sizeof buf)) got.append(reinterpret_cast<char*>(buf), n);
    EXPECT_EQ(got, "789abcdefghijKLM");
}

TEST(CheckedOutput, RefusesGrowthPastDeclaredSizeAndKeepsCrc) {
    StringSink sink;
    std::vector<uint64_t> progress;
    CheckedOutput out(sink, 10, [&](uint64_t n) { progress.push_back(n); });
    out.write(reinterpret_cast<const uint8_t*>("12345"), 5);
    out.write(reinterpret_cast<const uint8_t*>("67890"), 5);
    EXPECT_EQ(out.crc(), crcOf("1234567890"));
    EXPECT_EQ(progress, (std::vector<uint64_t>{5, 10}));
    EXPECT_THROW(out.write(reinterpret_cast<const uint8_t*>("x"), 1), EBiggerThanUncompressed);
    EXPECT_EQ(sink.out, "1234567890");
}

TEST(Ciphers, TraditionalRoundTripAndHeaderCheck) {
    std::string data = "attack at dawn";
    std::string head = "0123456789";
    uint32_t crc = crcOf(data);
    head += char(crc >> 16);
    head += char(crc >> 24);
    std::string enc = head + data;
    ZipCryptoKeys writer("pw");
    writer.encrypt(reinterpret_cast<uint8_t*>(enc.data()), enc.size());
    ZipCryptoKeys reader("pw");
    EXPECT_TRUE(checkTraditionalHeader(reader, reinterpret_cast<const uint8_t*>(enc.data()), uint8_t(crc >> 24)));
    MemorySource src(enc.substr(12));
    TraditionalDecryptSource plain(src, reader);
    char buf[64];
    size_t n = plain.read(reinterpret_cast<uint8_t*>(buf), sizeof buf);
    EXPECT_EQ(std::string(buf, n), data);
    ZipCryptoKeys wrong("pW");
    EXPECT_FALSE(checkTraditionalHeader(wrong, reinterpret_cast<const uint8_t*>(enc.data()), uint8_t(crc >> 24)));
    EXPECT_EQ(traditionalCheckByte(0x0008, 0x1234ABCD, crc), 0xAB);  // data descriptor: time's high byte
}

TEST(Ciphers, HmacSha1KnownAnswer) {
    // RFC 2202 test case 2.
    HmacSha1 mac("Jefe");
    std::string msg = "what do ya want for nothing?";
    mac.update(reinterpret_cast<const uint8_t*>(msg.data()), msg.size());
    EXPECT_EQ(mac.finalCode(), std::string("\xef\xfc\xdf\x6a\xe5\xeb\x2f\xa2\xd2\x74", 10));
}

TEST(Ciphers, AesCounterModeRoundTripAcrossBlocks) {
    AesKeys keys = deriveAesKeys("password", "saltsalt", 16);
    EXPECT_EQ(keys.encryptionKey.size(), 16u);
    std::string data = sample(10000);
    std::string enc = data;
    AesCtr a(keys.encryptionKey);
    a.process(reinterpret_cast<uint8_t*>(enc.data()), 4097);  // uneven pieces share one keystream
    a.process(reinterpret_cast<uint8_t*>(enc.data()) + 4097, enc.size() - 4097);
    EXPECT_NE(enc, data);
    AesCtr b(keys.encryptionKey);
    b.process(reinterpret_cast<uint8_t*>(enc.data()), enc.size());
    EXPECT_EQ(enc, data);
    EXPECT_NE(deriveAesKeys("password", "saltsalu", 16).verifier, keys.verifier);
}

struct LegacyCase {
    const char* file;
    uint16_t method;
    const char* name;
    uint64_t size;
    uint32_t crc;
};
void PrintTo(const LegacyCase& c, std::ostream* os) { *os << c.file; }

class Legacy : public testing::TestWithParam<LegacyCase> {};

TEST_P(Legacy, ExtractsWithTheExpectedCrc) {
    const auto& c = GetParam();
    testsupport::TempDir tmp;
    TOrvoUnZip zip;
    zip.SetZipName(std::string(LEGACY_DIR) + "/" + c.file);
    zip.SetDestDir(tmp.path());
    zip.DoAll = true;
    bool bad = false;
    zip.OnBadCRC = [&](TOrvoUnZip&, uint32_t, uint32_t, long) { bad = true; };
    ASSERT_EQ(zip.ExtractArchive(), 1);
    EXPECT_FALSE(bad);
    EXPECT_EQ(zip.EntryMethod(0), c.method);
    EXPECT_EQ(zip.EntryName(0), c.name);
    std::string content = testsupport::TempDir::read(tmp.file(c.name));
    EXPECT_EQ(content.size(), c.size);
    EXPECT_EQ(crcOf(content), c.crc);
    // Info-ZIP unzip reads shrink and implode; reduce shares the shrink entry's bytes.
    std::string oracleFile = c.method >= 2 && c.method <= 5 ? "shrink.zip" : c.file;
    RunResult oracle = run({"unzip", "-p", std::string(LEGACY_DIR) + "/" + oracleFile});
    ASSERT_EQ(oracle.exitCode, 0);
    EXPECT_EQ(content, oracle.out);
}

INSTANTIATE_TEST_SUITE_P(
    Fixtures, Legacy,
    testing::Values(LegacyCase{"shrink.zip", 1, "FIRST.TXT", 1092, 0x22957a6e},
                    LegacyCase{"reduce.zip", 5, "first.txt", 1092, 0x22957a6e},
                    LegacyCase{"implode.zip", 6, "first.txt", 1092, 0x22957a6e},
                    LegacyCase{"imploding-4Kdict-2trees.zip", 6, "HEADER.TXT", 818, 0x3222d8c7},
                    LegacyCase{"imploding-8Kdict-3trees.zip", 6, "LICENSE.TXT", 11560, 0x495fc599}),
    [](const auto& info) {
        std::string n = info.param.file;
        for (char& ch : n)
            if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });
