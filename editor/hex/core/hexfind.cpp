/*
 * Turns typed hex into bytes and scans a HexFile forward for a byte pattern. findForward reads 1
 * MiB blocks with readDirect, which leaves HexFile's window to the viewer. When case is ignored it
 * folds both the pattern and each block to lower case. It carries the last pattern-size-minus-one
 * bytes of each block into the next, so a match across a block edge is still found.
 */
#include "editor/hex/core/hexfind.h"

#include "editor/hex/core/hexfile.h"

#include <algorithm>
#include <functional>

namespace hex {
namespace {

constexpr size_t kBlock = 1 << 20;

int digitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

uint8_t foldAscii(uint8_t b) { return b >= 'A' && b <= 'Z' ? uint8_t(b + 32) : b; }

}  // namespace

std::vector<uint8_t> parseHexBytes(std::string_view text) {
    std::vector<uint8_t> out;
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] == ' ' || text[i] == ',' || text[i] == '\t') {
            ++i;
            continue;
        }
        if (text.substr(i, 2) == "0x" || text.substr(i, 2) == "0X") i += 2;
        size_t digits = 0;
        for (; i < text.size() && digitValue(text[i]) >= 0; ++i, ++digits) {
            // Even-numbered digits start a new byte as its high nibble and odd-numbered ones fill
            // its low nibble: "4865" gives 0x48, 0x65.
            if (digits % 2 == 0) out.push_back(uint8_t(digitValue(text[i]) << 4));
            else out.back() = uint8_t(out.back() | digitValue(text[i]));
        }
        if (i < text.size() && text[i] != ' ' && text[i] != ',' && text[i] != '\t')
            throw PatternError(std::string("'") + text[i] + "' is no hex digit");
        // An odd count such as "486" is refused rather than padded.
        if (digits == 0 || digits % 2) throw PatternError("hex bytes are pairs of digits");
    }
    if (out.empty()) throw PatternError("no bytes given");
    return out;
}

std::optional<uint64_t> findForward(HexFile& file, const FindRequest& request, base::JobContext& context) {
    std::vector<uint8_t> pattern = request.pattern;
    if (pattern.empty() || request.from >= file.size()) return std::nullopt;
    if (request.ignoreCase) std::transform(pattern.begin(), pattern.end(), pattern.begin(), foldAscii);
    const std::boyer_moore_horspool_searcher searcher(pattern.begin(), pattern.end());

    const uint64_t total = file.size() - request.from;
    std::vector<uint8_t> buf;
    buf.reserve(kBlock + pattern.size());
    uint64_t bufStart = request.from;  // file offset of buf[0]
    for (;;) {
        if (context.cancelled()) throw base::JobCancelled();
        const size_t kept = buf.size();
        buf.resize(kept + kBlock);
        const size_t got = file.readDirect(bufStart + kept, kBlock, buf.data() + kept);
        buf.resize(kept + got);
        // Only the newly read bytes are folded; the kept tail was already folded in the round
        // before.
        if (request.ignoreCase) std::transform(buf.begin() + long(kept), buf.end(), buf.begin() + long(kept), foldAscii);
        const auto hit = std::search(buf.begin(), buf.end(), searcher);
        if (hit != buf.end()) return bufStart + uint64_t(hit - buf.begin());
        context.progress(std::min(total, bufStart + buf.size() - request.from), total);
        // A short read means the end of the file, and everything read so far has just been
        // searched.
        if (got < kBlock) return std::nullopt;
        // A match may straddle two blocks: keep the tail it could start in.
        const size_t keep = std::min(pattern.size() - 1, buf.size());
        // With a 4-byte pattern, 3 bytes are kept and bufStart moves past the rest, so buf[0]
        // still maps to its own file offset.
        bufStart += buf.size() - keep;
        std::copy(buf.end() - long(keep), buf.end(), buf.begin());
        buf.resize(keep);
    }
}

}  // namespace hex
