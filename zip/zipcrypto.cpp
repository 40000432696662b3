/*
 * Key schedule of the traditional cipher. Each plain byte advances key0 by a CRC-32 step, key1 by
 * a multiply-and-add on key0's low byte, and key2 by a CRC-32 step on key1's top byte. The
 * password is fed through the same update.
 */
#include "zip/zipcrypto.h"

#include <zlib.h>

namespace orvo::zip {
namespace {

uint32_t crcStep(uint32_t crc, uint8_t b) {
    // zlib's CRC table is fetched once and reused.
    static const z_crc_t* table = get_crc_table();
    return uint32_t(table[(crc ^ b) & 0xFF]) ^ (crc >> 8);
}

}  // namespace

ZipCryptoKeys::ZipCryptoKeys(std::string_view password) {
    for (char c : password) update(uint8_t(c));
}

void ZipCryptoKeys::update(uint8_t p) {
    key0_ = crcStep(key0_, p);
    key1_ = (key1_ + (key0_ & 0xFF)) * 134775813u + 1;
    key2_ = crcStep(key2_, uint8_t(key1_ >> 24));
}

bool checkTraditionalHeader(ZipCryptoKeys& keys, const uint8_t header[kTraditionalHeaderSize], uint8_t checkByte) {
    uint8_t last = 0;
    // All 12 bytes are decrypted, advancing the keys, but only the last is compared.
    for (size_t i = 0; i < kTraditionalHeaderSize; ++i) last = keys.decryptByte(header[i]);
    return last == checkByte;
}

}  // namespace orvo::zip
