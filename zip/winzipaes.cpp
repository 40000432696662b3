/*
 * Builds the WinZip AES pieces on OpenSSL libcrypto. deriveAesKeys splits one PBKDF2 output into
 * an encryption key, an authentication key and a verifier. AesCtr makes the counter-mode keystream
 * by ECB-encrypting counter blocks, and HmacSha1 wraps an EVP_MAC. Each class owns its OpenSSL
 * context through a pimpl and frees it in its destructor. Both classes carry state: process and
 * update must see the bytes in stream order, and finalCode ends the MAC.
 */
#include "zip/winzipaes.h"

#include "zip/zipexceptions.h"

#include <openssl/core_names.h>
#include <openssl/evp.h>

#include <cstring>

namespace orvo::zip {

AesKeys deriveAesKeys(std::string_view password, std::string_view salt, size_t keyLength) {
    // One PBKDF2 run with 1000 iterations yields all three parts. For keyLength 32 that is 66
    // bytes: bytes 0..31 are the encryption key, 32..63 the authentication key, and 64..65 the
    // verifier.
    std::string out(2 * keyLength + kAesVerifierSize, '\0');
    if (PKCS5_PBKDF2_HMAC_SHA1(password.data(), int(password.size()),
                               reinterpret_cast<const unsigned char*>(salt.data()), int(salt.size()), 1000,
                               int(out.size()), reinterpret_cast<unsigned char*>(out.data())) != 1)
        throw EOrvoZipException("PBKDF2 failed");
    AesKeys k;
    k.encryptionKey = out.substr(0, keyLength);
    k.authenticationKey = out.substr(keyLength, keyLength);
    k.verifier = {uint8_t(out[2 * keyLength]), uint8_t(out[2 * keyLength + 1])};
    return k;
}

// The keystream is made a batch of counter blocks at a time with one ECB call.
struct AesCtr::Impl {
    static constexpr size_t kBlocks = 256;
    EVP_CIPHER_CTX* ctx = nullptr;
    uint64_t counter = 0;  // low 64 bits of WinZip's 128-bit little-endian counter
    // Only the low 8 bytes of each 16-byte block are ever written; the upper 8 stay zero from the
    // constructor's memset.
    uint8_t counters[16 * kBlocks];
    uint8_t stream[16 * kBlocks + 16];
    // Starting at the buffer size makes the first process() call refill, so the first block uses
    // counter 1.
    size_t pos = 16 * kBlocks;  // used keystream bytes
};

AesCtr::AesCtr(std::string_view key) : impl_(std::make_unique<Impl>()) {
    // The key size selects AES-128, AES-192 or AES-256; any length other than 16 or 24 is treated
    // as 256.
    const EVP_CIPHER* cipher = key.size() == 16   ? EVP_aes_128_ecb()
                               : key.size() == 24 ? EVP_aes_192_ecb()
                                                  : EVP_aes_256_ecb();
    impl_->ctx = EVP_CIPHER_CTX_new();
    if (!impl_->ctx ||
        EVP_EncryptInit_ex(impl_->ctx, cipher, nullptr, reinterpret_cast<const unsigned char*>(key.data()), nullptr) != 1)
        throw EOrvoZipException("AES initialisation failed");
    // With padding off, the ECB output has exactly the input's length: one keystream byte per
    // counter byte.
    EVP_CIPHER_CTX_set_padding(impl_->ctx, 0);
    std::memset(impl_->counters, 0, sizeof impl_->counters);
}

AesCtr::~AesCtr() { EVP_CIPHER_CTX_free(impl_->ctx); }

void AesCtr::refill() {
    Impl& m = *impl_;
    for (size_t b = 0; b < Impl::kBlocks; ++b) {
        // The pre-increment makes the first counter 1, and each refill advances it by 256. For
        // example, the second refill covers counters 257..512.
        uint64_t c = ++m.counter;
        for (int i = 0; i < 8; ++i) m.counters[16 * b + i] = uint8_t(c >> (8 * i));
    }
    int len = 0;
    EVP_EncryptUpdate(m.ctx, m.stream, &len, m.counters, int(sizeof m.counters));
    m.pos = 0;
}

void AesCtr::process(uint8_t* data, size_t n) {
    Impl& m = *impl_;
    constexpr size_t streamSize = 16 * Impl::kBlocks;
    while (n > 0) {
        if (m.pos == streamSize) refill();
        // k is bounded by both the bytes left and the unused keystream. A long call therefore
        // spans several refills, and a later call resumes in the middle of a block.
        size_t k = std::min(n, streamSize - m.pos);
        for (size_t i = 0; i < k; ++i) data[i] ^= m.stream[m.pos + i];
        m.pos += k;
        data += k;
        n -= k;
    }
}

struct HmacSha1::Impl {
    EVP_MAC* mac = nullptr;
    EVP_MAC_CTX* ctx = nullptr;
};

HmacSha1::HmacSha1(std::string_view key) : impl_(std::make_unique<Impl>()) {
    impl_->mac = EVP_MAC_fetch(nullptr, "HMAC", nullptr);
    impl_->ctx = impl_->mac ? EVP_MAC_CTX_new(impl_->mac) : nullptr;
    char digest[] = "SHA1";
    // The digest is named through an OSSL_PARAM; a size of 0 makes OpenSSL take the length of the
    // string.
    OSSL_PARAM params[] = {OSSL_PARAM_construct_utf8_string(OSSL_MAC_PARAM_DIGEST, digest, 0), OSSL_PARAM_construct_end()};
    if (!impl_->ctx || EVP_MAC_init(impl_->ctx, reinterpret_cast<const unsigned char*>(key.data()), key.size(), params) != 1)
        throw EOrvoZipException("HMAC initialisation failed");
}

HmacSha1::~HmacSha1() {
    EVP_MAC_CTX_free(impl_->ctx);
    EVP_MAC_free(impl_->mac);
}

void HmacSha1::update(const uint8_t* data, size_t n) {
    if (n) EVP_MAC_update(impl_->ctx, data, n);
}

std::string HmacSha1::finalCode() {
    unsigned char out[EVP_MAX_MD_SIZE];
    size_t len = 0;
    EVP_MAC_final(impl_->ctx, out, &len, sizeof out);
    // Keeps the first kAesAuthCodeSize bytes of the 20-byte SHA-1 HMAC.
    return std::string(reinterpret_cast<char*>(out), std::min(len, kAesAuthCodeSize));
}

}  // namespace orvo::zip
