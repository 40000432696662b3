#pragma once
// Addresses in a line of text, for the editor's highlighting: web (http://,
// https://, www.), e-mail (mailto: or name@host.domain), news (news:,
// nntp://), file (file://) and any other scheme://. An address runs to the
// next blank or quote; punctuation that ends a sentence is not part of it.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace editor {

enum class AddressKind { Web, Email, News, File, Other };

struct AddressSpan {
    std::size_t start;  // bytes into the line
    std::size_t end;
    AddressKind kind;
    friend bool operator==(const AddressSpan&, const AddressSpan&) = default;
};

std::vector<AddressSpan> findAddresses(std::string_view line);

// What to hand to the system to open an address: "www." gets "http://", a
// bare e-mail address "mailto:".
std::string addressTarget(std::string_view address, AddressKind kind);

}  // namespace editor
