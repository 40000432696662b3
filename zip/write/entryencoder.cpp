/*
 * Encodes an entry's data in the order compress, encrypt, sink. StreamEncoder routes fed blocks
 * through DeflateStream, or straight on when storing, into Impl::emit, which encrypts them and
 * hands them to the sink. begin must precede the first feed so the prefix comes first, and finish
 * flushes deflate and appends the AES code. encodeWhole does the same for a buffer held in memory.
 */
#include "zip/write/entryencoder.h"

#include "zip/write/deflater.h"
#include "zip/write/entryencryption.h"

#include <vector>

namespace orvo::zip {

// The cipher stage between the data stage and the sink.
struct StreamEncoder::Impl {
    EncodeSettings settings;
    Sink sink;
    std::optional<ZipCryptoKeys> keys;
    std::unique_ptr<AesEntryEncryptor> aes;
    std::unique_ptr<DeflateStream> deflater;
    std::vector<uint8_t> scratch;
    std::string header;  // the traditional encryption header, already encrypted

    void emit(const uint8_t* data, size_t n) {
        if (!keys && !aes) {
            sink(data, n);
            return;
        }
        // The incoming bytes are const, so they are copied into scratch to be encrypted in place.
        // Only one of keys and aes is ever set.
        scratch.assign(data, data + n);
        if (keys) keys->encrypt(scratch.data(), n);
        if (aes) aes->process(scratch.data(), n);
        sink(scratch.data(), n);
    }
};

StreamEncoder::StreamEncoder(const EncodeSettings& s, uint32_t crc, Sink sink) : impl_(std::make_unique<Impl>()) {
    Impl& m = *impl_;
    m.settings = s;
    m.sink = std::move(sink);
    if (s.aes()) {
        m.aes = std::make_unique<AesEntryEncryptor>(s.password, s.strength);
    } else if (s.encrypted()) {
        m.keys.emplace(s.password);
        m.header = makeTraditionalHeader(*m.keys, crc);
    }
    if (!s.store)
        m.deflater = std::make_unique<DeflateStream>(s.level, [mp = &m](const uint8_t* p, size_t n) { mp->emit(p, n); });
}

StreamEncoder::~StreamEncoder() = default;

void StreamEncoder::begin() {
    Impl& m = *impl_;
    const std::string& prefix = m.aes ? m.aes->prefix() : m.header;
    // The prefix goes straight to the sink, not through emit: the traditional header is already
    // encrypted, and the AES salt and verifier are sent in clear.
    if (!prefix.empty()) m.sink(reinterpret_cast<const uint8_t*>(prefix.data()), prefix.size());
}

void StreamEncoder::feed(const uint8_t* data, size_t n) {
    if (impl_->deflater)
        impl_->deflater->feed(data, n);
    else
        impl_->emit(data, n);
}

void StreamEncoder::finish() {
    // Pending deflate output passes through emit before the AES code is taken, so the code covers
    // every data byte.
    if (impl_->deflater) impl_->deflater->finish();
    if (impl_->aes) {
        const std::string code = impl_->aes->authCode();
        impl_->sink(reinterpret_cast<const uint8_t*>(code.data()), code.size());
    }
}

std::optional<AesExtra> StreamEncoder::aesField() const {
    if (!impl_->aes) return std::nullopt;
    return impl_->aes->field(impl_->settings.method(), impl_->settings.aesVendorVersion);
}

EncodedData encodeWhole(const EncodeSettings& s, const uint8_t* data, size_t n, uint32_t crc) {
    EncodedData out;
    std::string body = s.store ? std::string(reinterpret_cast<const char*>(data), n) : deflateBuffer(data, n, s.level);
    auto* p = reinterpret_cast<uint8_t*>(body.data());
    if (s.aes()) {
        AesEntryEncryptor aes(s.password, s.strength);
        aes.process(p, body.size());
        out.bytes = aes.prefix() + body + aes.authCode();
        out.aes = aes.field(s.method(), s.aesVendorVersion);
    } else if (s.encrypted()) {
        ZipCryptoKeys keys(s.password);
        // The header is made before the body is encrypted because the keys advance through its 12
        // bytes and then continue with the data.
        out.bytes = makeTraditionalHeader(keys, crc);
        keys.encrypt(p, body.size());
        out.bytes += body;
    } else {
        out.bytes = std::move(body);
    }
    return out;
}

}  // namespace orvo::zip
