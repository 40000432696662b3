#pragma once
// The text of the hex viewer's rows: an offset, sixteen bytes as hexadecimal
// pairs and the same bytes as characters; and the mapping of a row count that
// may exceed a scroll bar's range onto that range.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace hex {

inline constexpr int kBytesPerRow = 16;

// Hex digits of the offset column: 8, more for files beyond 4 GiB.
int offsetDigits(uint64_t fileSize);
uint64_t rowCount(uint64_t fileSize);

// "0000A0F0" (upper case, zero-filled to `digits`).
std::string offsetText(uint64_t offset, int digits);
// "48 65 6C …": one pair per byte, a blank between pairs and a second one
// after the eighth; padded with blanks to a full row's width.
std::string hexText(const uint8_t* bytes, size_t count);
// 0x20–0x7E as themselves, every other byte as ".".
std::string charText(const uint8_t* bytes, size_t count);
// Offset, hex and characters of one row, two blanks between the columns.
std::string rowText(uint64_t offset, const uint8_t* bytes, size_t count, int digits);
// Where the hex pair of byte `column` (0–15) starts in hexText.
int hexColumnOf(int column);

// A scroll bar's value for a top row and back. Up to `maxValue` rows map one
// to one; beyond, values are spread evenly over the rows, first and last kept.
class ScrollMap {
public:
    ScrollMap(uint64_t lastTopRow, int maxValue) : lastTop_(lastTopRow), maxValue_(maxValue) {}
    // The value range's upper end (0 … it).
    int maximum() const;
    int valueOf(uint64_t topRow) const;
    uint64_t rowOf(int value) const;

private:
    uint64_t lastTop_;  // the last row that can be at the top
    int maxValue_;
};

// "0x1F0", "$1F0", "1F0h" are hexadecimal, plain digits decimal; blanks
// around are ignored. nullopt when it is no number or does not fit.
std::optional<uint64_t> parseOffset(std::string_view text);

}  // namespace hex
