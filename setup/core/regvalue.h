#pragma once
// One registry value and its text form in the store's files:
//   name=type:data      types sz, expand_sz, dword (decimal), binary (hex pairs)
// The default value is named "@". Texts that the INI syntax would not carry
// unchanged (a leading quote, control characters, blanks at either end, "="
// in a name) are written in double quotes with C-style escapes.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace setup {

struct RegValue {
    enum class Type { Sz, ExpandSz, Dword, Binary };
    Type type = Type::Sz;
    std::string text;  // Sz and ExpandSz
    uint32_t dword = 0;
    std::vector<uint8_t> binary;

    static RegValue sz(std::string t) { return {Type::Sz, std::move(t), 0, {}}; }
    static RegValue expandSz(std::string t) { return {Type::ExpandSz, std::move(t), 0, {}}; }
    static RegValue fromDword(uint32_t v) { return {Type::Dword, {}, v, {}}; }
    static RegValue fromBinary(std::vector<uint8_t> b) { return {Type::Binary, {}, 0, std::move(b)}; }
    bool isText() const { return type == Type::Sz || type == Type::ExpandSz; }
    bool operator==(const RegValue&) const = default;
};

std::string encodeRegValue(const RegValue& value);
std::optional<RegValue> decodeRegValue(std::string_view stored);

// "" (the default value) <-> "@".
std::string encodeValueName(std::string_view name);
std::string decodeValueName(std::string_view stored);

}  // namespace setup
