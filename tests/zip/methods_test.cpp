// The compression methods beyond deflate, one compressed stream per case:
// made by 7z (Deflate64, bzip2, LZMA; the stream taken out of its archive) or
// by the libraries' own compressors where no tool here writes the method into
// a zip (Zstandard, XZ, LZMA without end marker). Each is read whole, and
// damaged it ends in a clean error with nothing written.
#include "peers.h"
#include "tests/support/tempdir.h"
#include "tests/support/testdata.h"
#include "zip/OrvoUnZip.h"
#include "zip/decoders.h"
#include "zipbuilder.h"

#include <gtest/gtest.h>

#include <bzlib.h>
#include <lzma.h>
#include <zstd.h>

#include <filesystem>
#include <functional>

using namespace orvo::zip;
using namespace ziptest;
namespace fs = std::filesystem;

namespace {

struct Packed {
    uint16_t method = 0;
    uint16_t flags = 0;
    std::string stream;
};

// Text with distances beyond 32 KiB and runs longer than 258 bytes, so that
// Deflate64 uses its own length and distance codes; then random bytes.
std::string sampleData() {
    std::string block;
    for (int i = 0; block.size() < 40000; ++i) block += "record " + std::to_string(i * 7919 % 100003) + " of the sample\n";
    std::string data;
    for (int k = 0; k < 12; ++k) data += block;
    data += std::string(200000, '\0');
    data += testsupport::pseudoRandom(150000, 11);
    return data;
}

// The raw stream of the only entry of a 7z-made archive.
Packed sevenZip(const std::string& data, const std::string& method) {
    testsupport::TempDir tmp;
    tmp.write("d.bin", data);
    RunResult r = run({"7z", "a", "-tzip", "-mm=" + method, tmp.file("a.zip"), "d.bin"}, tmp.path());
    EXPECT_EQ(r.exitCode, 0) << r.err;
    TOrvoUnZip zip;
    zip.SetZipName(tmp.file("a.zip"));
    zip.LoadDirectory();
    const TZipHeaderInfo& e = zip.Entry(0);
    const std::string bytes = testsupport::TempDir::read(tmp.file("a.zip"));
    const size_t off = e.localHeaderOffset64();
    const size_t nameLen = uint8_t(bytes[off + 26]) | uint8_t(bytes[off + 27]) << 8;
    const size_t extraLen = uint8_t(bytes[off + 28]) | uint8_t(bytes[off + 29]) << 8;
    return {e.Method, e.Flags, bytes.substr(off + 30 + nameLen + extraLen, size_t(e.compressedSize64()))};
}

Packed zstd(const std::string& data, int frames) {
    std::string out;
    const size_t part = data.size() / size_t(frames) + 1;
    for (size_t at = 0; at < data.size(); at += part) {
        const size_t n = std::min(part, data.size() - at);
        std::string frame(ZSTD_compressBound(n), '\0');
        frame.resize(ZSTD_compress(frame.data(), frame.size(), data.data() + at, n, 9));
        out += frame;
    }
    return {93, 0, out};
}

Packed xz(const std::string& data) {
    std::string out(lzma_stream_buffer_bound(data.size()), '\0');
    size_t pos = 0;
    lzma_easy_buffer_encode(6, LZMA_CHECK_CRC64, nullptr, reinterpret_cast<const uint8_t*>(data.data()), data.size(),
                            reinterpret_cast<uint8_t*>(out.data()), &pos, out.size());
    out.resize(pos);
    return {95, 0, out};
}

// The zip form of LZMA: version 2 bytes, properties size 2 bytes, properties,
// stream. Flag bit 1 tells a stream closed by an end marker.
Packed lzma(const std::string& data, bool endMarker) {
    lzma_options_lzma opt;
    lzma_lzma_preset(&opt, 6);
    opt.ext_flags = endMarker ? LZMA_LZMA1EXT_ALLOW_EOPM : 0;
    lzma_filter filters[2] = {{LZMA_FILTER_LZMA1EXT, &opt}, {LZMA_VLI_UNKNOWN, nullptr}};
    std::string props(5, '\0');
    lzma_properties_encode(&filters[0], reinterpret_cast<uint8_t*>(props.data()));
    std::string out(data.size() + data.size() / 2 + 1024, '\0');
    size_t pos = 0;
    lzma_raw_buffer_encode(filters, nullptr, reinterpret_cast<const uint8_t*>(data.data()), data.size(),
                           reinterpret_cast<uint8_t*>(out.data()), &pos, out.size());
    out.resize(pos);
    return {14, uint16_t(endMarker ? 2 : 0), std::string("\x10\x02\x05\x00", 4) + props + out};
}

Packed bzip2(const std::string& data) {
    std::string out(data.size() + data.size() / 100 + 700, '\0');
    unsigned len = unsigned(out.size());
    BZ2_bzBuffToBuffCompress(out.data(), &len, const_cast<char*>(data.data()), unsigned(data.size()), 9, 0, 0);
    out.resize(len);
    return {12, 0, out};
}

struct MethodCase {
    const char* label;
    std::function<Packed(const std::string&)> pack;
    const char* peer = nullptr;  // the program the case needs, if any
};
void PrintTo(const MethodCase& c, std::ostream* os) { *os << c.label; }

const std::vector<MethodCase>& methodCases() {
    static const std::vector<MethodCase> cases{
        {"SevenZipDeflate64", [](const std::string& d) { return sevenZip(d, "Deflate64"); }, "7z"},
        {"SevenZipBzip2", [](const std::string& d) { return sevenZip(d, "BZip2"); }, "7z"},
        {"SevenZipLzma", [](const std::string& d) { return sevenZip(d, "LZMA"); }, "7z"},
        {"LibBzip2", bzip2},
        {"LzmaWithEndMarker", [](const std::string& d) { return lzma(d, true); }},
        {"LzmaWithoutEndMarker", [](const std::string& d) { return lzma(d, false); }},
        {"ZstandardOneFrame", [](const std::string& d) { return zstd(d, 1); }},
        {"ZstandardThreeFrames", [](const std::string& d) { return zstd(d, 3); }},
        {"Xz", xz},
    };
    return cases;
}

}  // namespace

class Methods : public testing::TestWithParam<MethodCase> {
protected:
    testsupport::TempDir tmp;
    std::string data = sampleData();
    Packed packed;

    void SetUp() override {
        if (GetParam().peer) {
            ASSERT_TRUE(havePeer(GetParam().peer));
        }
        packed = GetParam().pack(data);
        ASSERT_FALSE(packed.stream.empty());
    }

    // Extracts a one-entry archive holding `stream`; the outcome as text.
    std::string extract(const std::string& stream, const std::string& dest) {
        tmp.write("in.zip", buildZip({TestEntry{.name = "d.bin", .data = data, .method = packed.method,
                                                .packed = stream, .flags = packed.flags}}));
        TOrvoUnZip zip;
        zip.SetZipName(tmp.file("in.zip"));
        zip.SetDestDir(dest);
        zip.DoAll = true;
        std::string outcome;
        zip.OnBadCRC = [&](TOrvoUnZip&, uint32_t, uint32_t, long) { outcome = "bad CRC"; };
        try {
            if (zip.ExtractArchive() == 1) outcome = "extracted";
        } catch (const EOrvoZipException& e) {
            outcome = e.what();
        }
        return outcome;
    }
};

TEST_P(Methods, ReadsTheWholeEntry) {
    EXPECT_TRUE(isSupportedMethod(packed.method));
    EXPECT_EQ(extract(packed.stream, tmp.file("out")), "extracted");
    EXPECT_TRUE(testsupport::TempDir::read(tmp.file("out/d.bin")) == data);
}

TEST_P(Methods, DamagedDataEndsInACleanErrorAndWritesNothing) {
    const std::string& s = packed.stream;
    std::string flipped = s;
    for (size_t at = s.size() / 3; at < s.size() / 3 + 16; ++at) flipped[at] = char(~flipped[at]);
    const std::vector<std::pair<std::string, std::string>> damage{
        {"CutInHalf", s.substr(0, s.size() / 2)},
        {"LastByteMissing", s.substr(0, s.size() - 1)},
        {"BytesFlipped", flipped},
        {"Garbage", testsupport::pseudoRandom(5000, 3)},
    };
    for (const auto& [label, stream] : damage) {
        SCOPED_TRACE(label);
        const std::string dest = tmp.file("out-" + label);
        const std::string outcome = extract(stream, dest);
        // The decoders' "error" reaches the caller naming the entry and the fault.
        EXPECT_TRUE(outcome.rfind("d.bin: damaged compressed data (error after ", 0) == 0 || outcome == "bad CRC" ||
                    outcome == "File is larger than uncompressed size!")
            << outcome;
        EXPECT_TRUE(fs::is_empty(dest)) << "something was left in " << dest;
    }
}

INSTANTIATE_TEST_SUITE_P(Streams, Methods, testing::ValuesIn(methodCases()),
                         [](const auto& info) { return info.param.label; });

TEST(MethodsLimits, DictionaryBeyondTheLimitIsRefusedUnlessTheEntryIsSmaller) {
    const std::string data = sampleData();
    auto decode = [](const std::string& stream, uint16_t method, uint64_t size) {
        MemorySource in(stream);
        StringSink sink;
        decodeEntryData({method, 0, size, stream.size()}, in, sink);
        return sink.out;
    };
    // LZMA claiming a 4 GiB dictionary: an entry smaller than that never
    // reaches back further than itself, so it decodes with a small one...
    std::string big = lzma(data, false).stream;
    for (int i = 5; i < 9; ++i) big[size_t(i)] = '\xFF';
    EXPECT_TRUE(decode(big, 14, data.size()) == data);
    // ...while an entry that could use it all is refused before any allocation.
    EXPECT_THROW(decode(big, 14, uint64_t(8) << 30), EZCompressionError);

    // XZ: the dictionary byte of the block header set to 2 GiB (CRC fixed).
    std::string x = xz("abc").stream;
    const size_t header = 12, headerSize = (uint8_t(x[header]) + 1u) * 4u;
    size_t at = header + 2;
    for (uint8_t sizeFlag : {0x40, 0x80})  // compressed and uncompressed sizes, when present
        if (uint8_t(x[header + 1]) & sizeFlag)
            while (uint8_t(x[at++]) & 0x80) {
            }
    ASSERT_EQ(uint8_t(x[at]), 0x21);  // LZMA2, one byte of properties
    x[at + 2] = char(38);
    const uint32_t crc = crcOf(x.substr(header, headerSize - 4));
    for (size_t i = 0; i < 4; ++i) x[header + headerSize - 4 + i] = char(crc >> (8 * i));
    EXPECT_THROW(decode(x, 95, 3), EZCompressionError);
}
