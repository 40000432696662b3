#pragma once
// Character tables shared by the path filters and the content test: case
// mapping and letter/digit classification for single bytes (Windows-1252)
// and for UTF-16 code units. Built once, read-only afterwards, so every
// search thread may read them without locking.
#include <array>
#include <cstdint>

namespace search {

struct CharTables {
    std::array<uint8_t, 256> byteIdentity;
    std::array<uint8_t, 256> byteLower;      // each byte as a Windows-1252 character, lower-cased
    std::array<uint8_t, 256> asciiLower;     // A-Z folded, every other byte unchanged
    std::array<uint16_t, 65536> wideIdentity;
    std::array<uint16_t, 65536> wideLower;   // surrogates unchanged
    std::array<bool, 256> byteDelimiter;     // not a letter or digit (code 0 included)
    std::array<bool, 65536> wideDelimiter;

    static const CharTables& get();

private:
    CharTables();
};

}  // namespace search
