#include "base/printname.h"

#include "base/utf8.h"

namespace base::printname {
namespace {

void appendEscaped(std::string& out, unsigned char b) {
    switch (b) {
    case '\a': out += "\\a"; return;
    case '\b': out += "\\b"; return;
    case '\t': out += "\\t"; return;
    case '\n': out += "\\n"; return;
    case '\v': out += "\\v"; return;
    case '\f': out += "\\f"; return;
    case '\r': out += "\\r"; return;
    default: break;
    }
    out += '\\';
    out += char('0' + (b >> 6));
    out += char('0' + ((b >> 3) & 7));
    out += char('0' + (b & 7));
}

// Length of the printable character at name[i], 0 when it is not one.
size_t printableAt(std::string_view name, size_t i) {
    char32_t ch = 0;
    const size_t len = utf8::decodeAt(name, i, ch);
    return len && utf8::isPrintable(ch) ? len : 0;
}

}  // namespace

std::string forTerminal(std::string_view name) {
    bool plain = true;
    for (size_t i = 0; i < name.size() && plain;) {
        const size_t len = printableAt(name, i);
        plain = len != 0;
        i += len;
    }
    if (plain) return std::string(name);

    // Inside '...' everything is literal; a quote closes it for \' and opens
    // it again; characters that are not printable go into $'...' as escapes.
    std::string out = "'";
    bool inDollar = false;
    for (size_t i = 0; i < name.size();) {
        const size_t len = printableAt(name, i);
        if (len == 0) {
            if (!inDollar) out += "'$'";
            inDollar = true;
            appendEscaped(out, static_cast<unsigned char>(name[i]));
            ++i;
            continue;
        }
        if (name[i] == '\'') {
            out += "'\\''";
        } else {
            if (inDollar) out += "''";
            out.append(name.substr(i, len));
        }
        inDollar = false;
        i += len;
    }
    out += "'";
    return out;
}

}  // namespace base::printname
