/*
 * Builds the text of one hex row (offset, padded hex pairs, printable characters) and parses
 * offsets the user types. ScrollMap scales rows linearly onto an int range when there are more
 * rows than values. It uses 128-bit products so that a row times a value cannot overflow.
 */
#include "editor/hex/core/hexrows.h"

#include <algorithm>
#include <cctype>

namespace hex {
namespace {

const char* kDigits = "0123456789ABCDEF";

int digitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::optional<uint64_t> parseDigits(std::string_view text, unsigned radix) {
    if (text.empty()) return std::nullopt;
    uint64_t v = 0;
    for (const char c : text) {
        const int d = digitValue(c);
        if (d < 0 || unsigned(d) >= radix) return std::nullopt;
        // v*radix+d passes UINT64_MAX exactly when v exceeds (UINT64_MAX-d)/radix, so a number
        // that is too long gives nullopt instead of wrapping.
        if (v > (UINT64_MAX - unsigned(d)) / radix) return std::nullopt;
        v = v * radix + unsigned(d);
    }
    return v;
}

}  // namespace

int offsetDigits(uint64_t fileSize) {
    int digits = 8;
    // The largest offset shown is size-1: a 4 GiB file ends at 0xFFFFFFFF and keeps 8 digits,
    // while one byte more needs 9.
    const uint64_t last = fileSize ? fileSize - 1 : 0;
    while (digits < 16 && (last >> (4 * digits)) != 0) ++digits;
    return digits;
}

uint64_t rowCount(uint64_t fileSize) { return (fileSize + kBytesPerRow - 1) / kBytesPerRow; }

std::string offsetText(uint64_t offset, int digits) {
    std::string out(size_t(digits), '0');
    for (int i = digits - 1; i >= 0 && offset; --i, offset >>= 4) out[size_t(i)] = kDigits[offset & 15];
    return out;
}

// Column 7 starts at 21 and column 8 at 25; the difference is the extra blank after the eighth
// pair.
int hexColumnOf(int column) { return column * 3 + (column >= 8 ? 1 : 0); }

std::string hexText(const uint8_t* bytes, size_t count) {
    // Column 15 starts at 46, so every row is 48 characters wide and a short last row keeps the
    // character column in place.
    std::string out(size_t(hexColumnOf(kBytesPerRow - 1) + 2), ' ');
    for (size_t i = 0; i < count && i < size_t(kBytesPerRow); ++i) {
        const size_t at = size_t(hexColumnOf(int(i)));
        out[at] = kDigits[bytes[i] >> 4];
        out[at + 1] = kDigits[bytes[i] & 15];
    }
    return out;
}

std::string charText(const uint8_t* bytes, size_t count) {
    std::string out;
    for (size_t i = 0; i < count; ++i) out += bytes[i] >= 0x20 && bytes[i] <= 0x7E ? char(bytes[i]) : '.';
    return out;
}

std::string rowText(uint64_t offset, const uint8_t* bytes, size_t count, int digits) {
    return offsetText(offset, digits) + "  " + hexText(bytes, count) + "  " + charText(bytes, count);
}

int ScrollMap::maximum() const { return int(std::min<uint64_t>(lastTop_, uint64_t(maxValue_))); }

int ScrollMap::valueOf(uint64_t topRow) const {
    topRow = std::min(topRow, lastTop_);
    if (lastTop_ <= uint64_t(maxValue_)) return int(topRow);
    // Example: with lastTop_ 2^31 and maxValue_ 2^30, row 1000 maps to value 500 and value 500
    // maps back to row 1000; row 1001 also gives value 500.
    return int((unsigned __int128)topRow * unsigned(maxValue_) / lastTop_);
}

uint64_t ScrollMap::rowOf(int value) const {
    value = std::clamp(value, 0, maximum());
    if (lastTop_ <= uint64_t(maxValue_)) return uint64_t(value);
    return uint64_t((unsigned __int128)unsigned(value) * lastTop_ / unsigned(maxValue_));
}

std::optional<uint64_t> parseOffset(std::string_view text) {
    while (!text.empty() && std::isspace((unsigned char)text.front())) text.remove_prefix(1);
    while (!text.empty() && std::isspace((unsigned char)text.back())) text.remove_suffix(1);
    // A bare "0x", "$" or "h" fails these length checks and reaches the decimal parse, which
    // rejects it.
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) return parseDigits(text.substr(2), 16);
    if (text.size() > 1 && text[0] == '$') return parseDigits(text.substr(1), 16);
    if (text.size() > 1 && (text.back() == 'h' || text.back() == 'H'))
        return parseDigits(text.substr(0, text.size() - 1), 16);
    return parseDigits(text, 10);
}

}  // namespace hex
