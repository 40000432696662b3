/*
 * Builds the encrypted parts that surround an entry's data. For the traditional scheme that is the
 * 12-byte header; for AES it is a random salt, the derived keys, and a prefix of the salt plus two
 * verifier bytes.
 */
#include "zip/write/entryencryption.h"

#include "zip/write/randombytes.h"

namespace orvo::zip {
namespace {

uint8_t strengthCode(TEncryptStrength s) {
    switch (s) {
    case TEncryptStrength::esAES128: return 1;
    case TEncryptStrength::esAES192: return 2;
    default: return 3;
    }
}

}  // namespace

std::string makeTraditionalHeader(ZipCryptoKeys& keys, uint32_t crc) {
    uint8_t header[kTraditionalHeaderSize];
    fillRandom(header, 10);
    // These are bits 16-31 of the CRC: for 0x12345678 the two bytes are 0x34, then 0x12.
    header[10] = uint8_t(crc >> 16);
    header[11] = uint8_t(crc >> 24);
    keys.encrypt(header, kTraditionalHeaderSize);
    return std::string(reinterpret_cast<const char*>(header), kTraditionalHeaderSize);
}

AesEntryEncryptor::Setup AesEntryEncryptor::setup(std::string_view password, TEncryptStrength strength) {
    Setup s;
    s.strength = strengthCode(strength);
    // A probe field with only the strength set supplies the salt and key lengths for that
    // strength.
    AesExtra probe;
    probe.strength = s.strength;
    s.salt.assign(probe.saltLength(), '\0');
    fillRandom(reinterpret_cast<uint8_t*>(s.salt.data()), s.salt.size());
    s.keys = deriveAesKeys(password, s.salt, probe.keyLength());
    return s;
}

// Delegating through setup builds the salt and derived keys once, then uses them to initialize
// both ctr_ and mac_.
AesEntryEncryptor::AesEntryEncryptor(std::string_view password, TEncryptStrength strength)
    : AesEntryEncryptor(setup(password, strength)) {}

AesEntryEncryptor::AesEntryEncryptor(const Setup& s)
    : strength_(s.strength), prefix_(s.salt), ctr_(s.keys.encryptionKey), mac_(s.keys.authenticationKey) {
    prefix_.push_back(char(s.keys.verifier[0]));
    prefix_.push_back(char(s.keys.verifier[1]));
}

AesExtra AesEntryEncryptor::field(uint16_t method, uint16_t vendorVersion) const {
    AesExtra a;
    a.vendorVersion = vendorVersion;
    a.strength = strength_;
    a.method = method;
    return a;
}

}  // namespace orvo::zip
