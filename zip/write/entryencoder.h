#pragma once
// What follows an added file's local header: the encryption header or AES
// prefix, the data (stored or deflated, encrypted when a password is set) and
// the AES code. Two forms: a whole buffer (files read into memory, the
// parallel path) and a stream fed block by block (files too large to hold).
#include "zip/extrafields.h"
#include "zip/zipheaderinfo.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace orvo::zip {

struct EncodeSettings {
    bool store = false;    // method 0 instead of 8
    int level = 6;         // deflate level 1-9
    std::string password;  // cipher bytes; empty: not encrypted
    TEncryptStrength strength = TEncryptStrength::esPKStandard;
    uint16_t aesVendorVersion = 1;  // 2: AE-2, no CRC stored

    bool encrypted() const { return !password.empty(); }
    bool aes() const { return encrypted() && strength != TEncryptStrength::esPKStandard; }
    uint16_t method() const { return store ? 0 : 8; }
};

struct EncodedData {
    std::string bytes;            // everything between the local header and the next entry
    std::optional<AesExtra> aes;  // the AES field, for AES entries
};

// `crc` is the CRC-32 of the plain data (the traditional header carries part of it).
EncodedData encodeWhole(const EncodeSettings& s, const uint8_t* data, size_t n, uint32_t crc);

class StreamEncoder {
public:
    using Sink = std::function<void(const uint8_t*, size_t)>;
    // For traditional encryption `crc` must be known before the data (the
    // writer reads the file once beforehand to get it).
    StreamEncoder(const EncodeSettings& s, uint32_t crc, Sink sink);
    ~StreamEncoder();
    // Emits the encryption header or AES prefix (call once, before feed).
    void begin();
    void feed(const uint8_t* data, size_t n);
    void finish();
    std::optional<AesExtra> aesField() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace orvo::zip
