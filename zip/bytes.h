#pragma once
// Little-endian field access for the zip records. The records are read and
// written field by field; no struct is ever laid over file bytes.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace orvo::zip {

inline uint16_t getU16(const uint8_t* p) { return uint16_t(p[0] | (p[1] << 8)); }
inline uint32_t getU32(const uint8_t* p) {
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}
inline uint64_t getU64(const uint8_t* p) { return uint64_t(getU32(p)) | (uint64_t(getU32(p + 4)) << 32); }

inline void putU16(uint8_t* p, uint16_t v) {
    p[0] = uint8_t(v);
    p[1] = uint8_t(v >> 8);
}
inline void putU32(uint8_t* p, uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = uint8_t(v >> (8 * i));
}
inline void putU64(uint8_t* p, uint64_t v) {
    for (int i = 0; i < 8; ++i) p[i] = uint8_t(v >> (8 * i));
}

// Appends fields to a growing byte string (used when building records).
class ByteWriter {
public:
    void u8(uint8_t v) { out_.push_back(char(v)); }
    void u16(uint16_t v) {
        uint8_t b[2];
        putU16(b, v);
        out_.append(reinterpret_cast<char*>(b), 2);
    }
    void u32(uint32_t v) {
        uint8_t b[4];
        putU32(b, v);
        out_.append(reinterpret_cast<char*>(b), 4);
    }
    void u64(uint64_t v) {
        uint8_t b[8];
        putU64(b, v);
        out_.append(reinterpret_cast<char*>(b), 8);
    }
    void bytes(std::string_view s) { out_.append(s); }
    const std::string& str() const { return out_; }
    std::string take() { return std::move(out_); }

private:
    std::string out_;
};

// Reads fields from a bounded byte range; reading past the end yields zeros
// and sets the failed flag, so a short record can never read out of bounds.
class ByteReader {
public:
    ByteReader(const uint8_t* data, size_t size) : p_(data), size_(size) {}
    explicit ByteReader(std::string_view s) : ByteReader(reinterpret_cast<const uint8_t*>(s.data()), s.size()) {}

    uint8_t u8() { return have(1) ? p_[pos_++] : 0; }
    uint16_t u16() { return take<uint16_t>(2, getU16); }
    uint32_t u32() { return take<uint32_t>(4, getU32); }
    uint64_t u64() { return take<uint64_t>(8, getU64); }
    std::string bytes(size_t n) {
        if (!have(n)) return {};
        std::string s(reinterpret_cast<const char*>(p_ + pos_), n);
        pos_ += n;
        return s;
    }
    void skip(size_t n) {
        if (have(n)) pos_ += n;
    }
    size_t remaining() const { return size_ - pos_; }
    size_t position() const { return pos_; }
    bool failed() const { return failed_; }

private:
    bool have(size_t n) {
        if (size_ - pos_ >= n) return true;
        failed_ = true;
        pos_ = size_;
        return false;
    }
    template <class T, class F>
    T take(size_t n, F get) {
        if (!have(n)) return 0;
        T v = get(p_ + pos_);
        pos_ += n;
        return v;
    }
    const uint8_t* p_;
    size_t size_;
    size_t pos_ = 0;
    bool failed_ = false;
};

}  // namespace orvo::zip
