#pragma once
// The encrypting side of the two schemes: the traditional PKWARE header and
// data cipher, and WinZip AES (AE-1: salt, verifier, AES-CTR data, HMAC-SHA1
// code; AE-2 the same with the CRC left out). Random bytes come from the
// operating system.
#include "zip/extrafields.h"
#include "zip/winzipaes.h"
#include "zip/zipcrypto.h"
#include "zip/zipheaderinfo.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace orvo::zip {

// The 12-byte header: ten random bytes, then bytes 2 and 3 of the CRC, all
// encrypted; `keys` continue with the first data byte.
std::string makeTraditionalHeader(ZipCryptoKeys& keys, uint32_t crc);

// AES for one entry. prefix() is what precedes the data (salt, verifier);
// process() encrypts data in place and feeds the code; authCode() follows the data.
class AesEntryEncryptor {
public:
    AesEntryEncryptor(std::string_view password, TEncryptStrength strength);
    const std::string& prefix() const { return prefix_; }
    void process(uint8_t* data, size_t n) {
        ctr_.process(data, n);
        mac_.update(data, n);
    }
    std::string authCode() { return mac_.finalCode(); }
    // The AES field for an entry whose real method is `method`; vendor
    // version 1 (AE-1) or 2 (AE-2).
    AesExtra field(uint16_t method, uint16_t vendorVersion) const;

private:
    struct Setup {
        uint8_t strength;
        std::string salt;
        AesKeys keys;
    };
    static Setup setup(std::string_view password, TEncryptStrength strength);
    explicit AesEntryEncryptor(const Setup& s);
    uint8_t strength_;
    std::string prefix_;
    AesCtr ctr_;
    HmacSha1 mac_;
};

// Bytes the chosen scheme adds around the data.
inline uint64_t encryptionOverhead(bool encrypted, TEncryptStrength s) {
    if (!encrypted) return 0;
    switch (s) {
    case TEncryptStrength::esPKStandard: return kTraditionalHeaderSize;
    case TEncryptStrength::esAES128: return 8 + kAesVerifierSize + kAesAuthCodeSize;
    case TEncryptStrength::esAES192: return 12 + kAesVerifierSize + kAesAuthCodeSize;
    case TEncryptStrength::esAES256: return 16 + kAesVerifierSize + kAesAuthCodeSize;
    }
    return 0;
}

}  // namespace orvo::zip
