#pragma once
// WinZip AES (AE-1 / AE-2): PBKDF2-HMAC-SHA1 key derivation, AES in counter
// mode with WinZip's little-endian counter starting at 1, and HMAC-SHA1 over
// the encrypted data truncated to 10 bytes. AES, HMAC and PBKDF2 come from
// OpenSSL's libcrypto; only the WinZip framing is ours.
#include "zip/streams.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace orvo::zip {

inline constexpr size_t kAesVerifierSize = 2;
inline constexpr size_t kAesAuthCodeSize = 10;
inline constexpr size_t kAesMaxPassword = 128;

struct AesKeys {
    std::string encryptionKey;
    std::string authenticationKey;
    std::array<uint8_t, 2> verifier{};
};

// keyLength 16, 24 or 32; salt 8, 12 or 16 bytes.
AesKeys deriveAesKeys(std::string_view password, std::string_view salt, size_t keyLength);

// Keystream XOR; the same call encrypts and decrypts.
class AesCtr {
public:
    explicit AesCtr(std::string_view key);
    ~AesCtr();
    AesCtr(const AesCtr&) = delete;
    AesCtr& operator=(const AesCtr&) = delete;
    void process(uint8_t* data, size_t n);

private:
    void refill();
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

class HmacSha1 {
public:
    explicit HmacSha1(std::string_view key);
    ~HmacSha1();
    HmacSha1(const HmacSha1&) = delete;
    HmacSha1& operator=(const HmacSha1&) = delete;
    void update(const uint8_t* data, size_t n);
    // The first 10 bytes of the final code.
    std::string finalCode();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// Authenticates the ciphertext read through it, then decrypts it.
class AesDecryptSource : public ByteSource {
public:
    AesDecryptSource(ByteSource& in, const AesKeys& keys) : in_(in), ctr_(keys.encryptionKey), mac_(keys.authenticationKey) {}
    size_t read(uint8_t* buf, size_t n) override {
        size_t got = in_.read(buf, n);
        mac_.update(buf, got);
        ctr_.process(buf, got);
        return got;
    }
    std::string authCode() { return mac_.finalCode(); }

private:
    ByteSource& in_;
    AesCtr ctr_;
    HmacSha1 mac_;
};

}  // namespace orvo::zip
