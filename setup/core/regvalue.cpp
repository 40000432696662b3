/*
 * Converts registry values and value names to and from the text stored after "name=" in the
 * store's files. encodeRegValue writes a type prefix and the data, and quotes Sz and ExpandSz text
 * through textOut only when needsQuotes asks for it. decodeRegValue splits at the first colon,
 * reverses each form and returns nullopt on any malformed data. Value names go through the same
 * quoting with extra name rules, and the empty name maps to "@".
 */
#include "setup/core/regvalue.h"

namespace setup {
namespace {

constexpr char kHex[] = "0123456789abcdef";

// Bytes below 0x20 and DEL count as control characters, while bytes 0x80 and above pass through,
// so UTF-8 text stays unquoted.
bool isControl(unsigned char c) { return c < 0x20 || c == 0x7f; }

// Empty text is never quoted. With isName the rules also catch what would read as a comment, a
// section header, the "@" default name or the key/value split. For example "a=b" is quoted as a
// name but not as a value.
bool needsQuotes(std::string_view t, bool isName) {
    if (t.empty()) return false;
    if (t.front() == '"' || t.front() == ' ' || t.front() == '\t') return true;
    if (t.back() == ' ' || t.back() == '\t') return true;
    if (isName && (t.front() == ';' || t.front() == '[' || t == "@")) return true;
    for (unsigned char c : t)
        if (isControl(c) || (isName && c == '=')) return true;
    return false;
}

std::string quote(std::string_view t) {
    std::string out = "\"";
    for (unsigned char c : t) {
        switch (c) {
        case '\\': out += "\\\\"; break;
        case '"': out += "\\\""; break;
        case '\r': out += "\\r"; break;
        case '\n': out += "\\n"; break;
        case '\t': out += "\\t"; break;
        default:
            // Other control bytes and "=" become two lowercase hex digits, e.g. byte 0x1f gives
            // "\x1f" (hi 1, lo 15).
            if (isControl(c) || c == '=') {
                out += "\\x";
                out += kHex[c >> 4];
                out += kHex[c & 15];
            } else {
                out += char(c);
            }
        }
    }
    return out + "\"";
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::optional<std::string> unquote(std::string_view t) {
    // Only text wrapped in a pair of double quotes is unquoted, and inner escapes are undone. A
    // trailing lone backslash, an unknown escape or fewer than two hex digits after "\x" makes the
    // whole result nullopt.
    if (t.size() < 2 || t.front() != '"' || t.back() != '"') return std::nullopt;
    t = t.substr(1, t.size() - 2);
    std::string out;
    for (size_t i = 0; i < t.size(); ++i) {
        if (t[i] != '\\') {
            out += t[i];
            continue;
        }
        if (++i >= t.size()) return std::nullopt;
        switch (t[i]) {
        case '\\': out += '\\'; break;
        case '"': out += '"'; break;
        case 'r': out += '\r'; break;
        case 'n': out += '\n'; break;
        case 't': out += '\t'; break;
        case 'x': {
            // Each digit is bounds-checked on its own, so "\x4" at the end fails without reading
            // past the text.
            int hi = i + 1 < t.size() ? hexDigit(t[i + 1]) : -1;
            int lo = i + 2 < t.size() ? hexDigit(t[i + 2]) : -1;
            if (hi < 0 || lo < 0) return std::nullopt;
            out += char(hi * 16 + lo);
            i += 2;
            break;
        }
        default: return std::nullopt;
        }
    }
    return out;
}

std::string textOut(std::string_view t, bool isName) { return needsQuotes(t, isName) ? quote(t) : std::string(t); }

// A leading quote whose escapes do not parse falls back to the raw text, quotes included.
std::string textIn(std::string_view t) {
    if (!t.empty() && t.front() == '"')
        if (auto u = unquote(t)) return *u;
    return std::string(t);
}

}  // namespace

std::string encodeRegValue(const RegValue& v) {
    switch (v.type) {
    case RegValue::Type::Sz: return "sz:" + textOut(v.text, false);
    case RegValue::Type::ExpandSz: return "expand_sz:" + textOut(v.text, false);
    case RegValue::Type::Dword: return "dword:" + std::to_string(v.dword);
    case RegValue::Type::Binary: {
        std::string out = "binary:";
        for (uint8_t b : v.binary) {
            out += kHex[b >> 4];
            out += kHex[b & 15];
        }
        return out;
    }
    }
    return {};
}

std::optional<RegValue> decodeRegValue(std::string_view stored) {
    // The type ends at the first colon, so any later colons stay in the data, e.g. "sz:a:b" gives
    // text "a:b".
    size_t colon = stored.find(':');
    if (colon == std::string_view::npos) return std::nullopt;
    std::string_view type = stored.substr(0, colon);
    std::string_view data = stored.substr(colon + 1);
    if (type == "sz") return RegValue::sz(textIn(data));
    if (type == "expand_sz") return RegValue::expandSz(textIn(data));
    if (type == "dword") {
        // At most ten digits are read, enough for 4294967295. "4294967296" still passes this check
        // and is rejected by the range test below.
        if (data.empty() || data.size() > 10) return std::nullopt;
        uint64_t v = 0;
        for (char c : data) {
            if (c < '0' || c > '9') return std::nullopt;
            v = v * 10 + uint64_t(c - '0');
        }
        if (v > 0xFFFFFFFFull) return std::nullopt;
        return RegValue::fromDword(uint32_t(v));
    }
    if (type == "binary") {
        // Binary data is hex pairs in either case, e.g. "0aFF" gives bytes 0x0a and 0xff. An odd
        // length or a non-hex character gives nullopt, and empty data gives an empty vector.
        if (data.size() % 2) return std::nullopt;
        std::vector<uint8_t> bytes;
        for (size_t i = 0; i < data.size(); i += 2) {
            int hi = hexDigit(data[i]), lo = hexDigit(data[i + 1]);
            if (hi < 0 || lo < 0) return std::nullopt;
            bytes.push_back(uint8_t(hi * 16 + lo));
        }
        return RegValue::fromBinary(std::move(bytes));
    }
    return std::nullopt;
}

// A literal name "@" is quoted by needsQuotes, so it is stored as "\"@\"" and does not collide
// with the default value's marker on decoding.
std::string encodeValueName(std::string_view name) { return name.empty() ? "@" : textOut(name, true); }

std::string decodeValueName(std::string_view stored) { return stored == "@" ? std::string() : textIn(stored); }

}  // namespace setup
