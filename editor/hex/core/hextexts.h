#pragma once
// The hex viewer's own messages. Its Part names none beyond the platform's
// error for a file that cannot be opened; these follow the editor's wording.
#include <cstdint>
#include <string>

namespace hex::texts {

inline constexpr const char* kCaption = "Orvo";

inline std::string notFound(const std::string& what) { return "\r\nSearch string '" + what + "' not found."; }
inline std::string notAnOffset(const std::string& text) { return "\r\n'" + text + "' is not an offset."; }
inline std::string beyondEnd(const std::string& text, uint64_t size) {
    return "\r\nOffset " + text + " lies beyond the end of the file (" + std::to_string(size) + " bytes).";
}

}  // namespace hex::texts
