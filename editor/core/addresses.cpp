#include "editor/core/addresses.h"

#include <algorithm>
#include <cctype>

namespace editor {
namespace {

// Blanks, quotes, angle brackets and line-break bytes end a word. Every other byte, brackets and
// punctuation included, stays in it for now.
bool isDelimiter(char c) {
    return c == ' ' || c == '\t' || c == '"' || c == '<' || c == '>' || c == '\'' || c == '`' || c == '\r' ||
           c == '\n';
}

bool startsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower((unsigned char)text[i]) != prefix[i]) return false;
    return true;
}

// Bytes allowed in a scheme name before "://". classify also requires the first byte to be a
// letter.
bool isSchemeChar(char c) { return std::isalnum((unsigned char)c) || c == '+' || c == '-' || c == '.'; }

bool isEmail(std::string_view word) {
    const std::size_t at = word.find('@');
    if (at == 0 || at == std::string_view::npos || word.find('@', at + 1) != std::string_view::npos) return false;
    const auto localOk = [](char c) { return std::isalnum((unsigned char)c) || std::string_view("._%+-").find(c) != std::string_view::npos; };
    const auto hostOk = [](char c) { return std::isalnum((unsigned char)c) || c == '-' || c == '.'; };
    const std::string_view local = word.substr(0, at), host = word.substr(at + 1);
    if (!std::all_of(local.begin(), local.end(), localOk) || !std::all_of(host.begin(), host.end(), hostOk)) return false;
    const std::size_t dot = host.find('.');
    return dot != std::string_view::npos && dot > 0 && host.back() != '.' && host.find("..") == std::string_view::npos;
}

// The kind of a word, or false when it is no address.
bool classify(std::string_view word, AddressKind& kind) {
    if (startsWithNoCase(word, "http://") || startsWithNoCase(word, "https://") || startsWithNoCase(word, "www.")) {
        kind = AddressKind::Web;
        return word.size() > 8;
    }
    if (startsWithNoCase(word, "mailto:")) {
        kind = AddressKind::Email;
        return word.size() > 7;
    }
    if (startsWithNoCase(word, "news:") || startsWithNoCase(word, "nntp://")) {
        kind = AddressKind::News;
        return word.size() > 7;
    }
    if (startsWithNoCase(word, "file://")) {
        kind = AddressKind::File;
        return word.size() > 7;
    }
    const std::size_t sep = word.find("://");
    if (sep != std::string_view::npos && sep > 0 && std::isalpha((unsigned char)word[0]) &&
        std::all_of(word.begin(), word.begin() + std::ptrdiff_t(sep), isSchemeChar) && word.size() > sep + 3) {
        kind = AddressKind::Other;
        return true;
    }
    if (isEmail(word)) {
        kind = AddressKind::Email;
        return true;
    }
    return false;
}

}  // namespace

std::vector<AddressSpan> findAddresses(std::string_view line) {
    std::vector<AddressSpan> out;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && isDelimiter(line[i])) ++i;
        std::size_t start = i;
        while (i < line.size() && !isDelimiter(line[i])) ++i;
        std::size_t end = i;
        // Opening brackets before and sentence punctuation after are not part of it.
        while (start < end && std::string_view("([{").find(line[start]) != std::string_view::npos) ++start;
        while (end > start && std::string_view(".,;:!?)]}").find(line[end - 1]) != std::string_view::npos) --end;
        AddressKind kind;
        if (end > start && classify(line.substr(start, end - start), kind)) out.push_back({start, end, kind});
    }
    return out;
}

std::string addressTarget(std::string_view address, AddressKind kind) {
    if (kind == AddressKind::Web && startsWithNoCase(address, "www.")) return "http://" + std::string(address);
    if (kind == AddressKind::Email && !startsWithNoCase(address, "mailto:")) return "mailto:" + std::string(address);
    return std::string(address);
}

}  // namespace editor
