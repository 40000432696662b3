#pragma once
// The traditional PKWARE stream cipher (APPNOTE 6.1): three 32-bit keys
// updated with every plain byte. Both directions, so the writer can use it.
#include "zip/streams.h"

#include <cstdint>
#include <string_view>

namespace orvo::zip {

inline constexpr size_t kTraditionalHeaderSize = 12;

class ZipCryptoKeys {
public:
    explicit ZipCryptoKeys(std::string_view password);
    uint8_t decryptByte(uint8_t c) {
        uint8_t p = uint8_t(c ^ streamByte());
        update(p);
        return p;
    }
    uint8_t encryptByte(uint8_t p) {
        uint8_t c = uint8_t(p ^ streamByte());
        update(p);
        return c;
    }
    void decrypt(uint8_t* data, size_t n) {
        for (size_t i = 0; i < n; ++i) data[i] = decryptByte(data[i]);
    }
    void encrypt(uint8_t* data, size_t n) {
        for (size_t i = 0; i < n; ++i) data[i] = encryptByte(data[i]);
    }

private:
    uint8_t streamByte() const {
        uint32_t t = (key2_ | 2) & 0xFFFF;
        return uint8_t((t * (t ^ 1)) >> 8);
    }
    void update(uint8_t p);
    uint32_t key0_ = 0x12345678, key1_ = 0x23456789, key2_ = 0x34567890;
};

// The byte the 12th header byte must decrypt to: the high byte of the time
// word for entries with a data descriptor, else the highest byte of the CRC.
inline uint8_t traditionalCheckByte(uint16_t flags, uint32_t dosDateTime, uint32_t crc32) {
    return (flags & 0x0008) ? uint8_t(dosDateTime >> 8) : uint8_t(crc32 >> 24);
}

// Decrypts the 12-byte header with fresh keys from the password; true when the
// check byte matches. On success `keys` is positioned at the first data byte.
bool checkTraditionalHeader(ZipCryptoKeys& keys, const uint8_t header[kTraditionalHeaderSize], uint8_t checkByte);

// Decrypts everything read through it.
class TraditionalDecryptSource : public ByteSource {
public:
    TraditionalDecryptSource(ByteSource& in, ZipCryptoKeys keys) : in_(in), keys_(keys) {}
    size_t read(uint8_t* buf, size_t n) override {
        size_t got = in_.read(buf, n);
        keys_.decrypt(buf, got);
        return got;
    }

private:
    ByteSource& in_;
    ZipCryptoKeys keys_;
};

}  // namespace orvo::zip
