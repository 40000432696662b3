#pragma once
// Entry names: the OEM (CP437) / ANSI (Windows-1252) / UTF-8 decision used
// when a name is written and when it is read, and the split of a stored name
// into folder and file name. Names inside the program are UTF-8 with "/"
// separators; stored names use "/" too (APPNOTE), "\" is accepted on reading.
#include <cstdint>
#include <string>
#include <string_view>

namespace orvo::zip {

enum class TOEMConvert { oemNever, oemFlexible };

struct EncodedName {
    std::string bytes;  // what goes into the header
    bool utf8 = false;  // set flag bit 11 and version made by high byte 11
};

// Writing: oemNever stores UTF-8; oemFlexible stores CP437 bytes when the name
// survives the ANSI and then the OEM round trip (compared without case), else UTF-8.
EncodedName encodeName(std::string_view utf8Name, TOEMConvert mode);

// The flag and version-made-by values an encoded name asks for.
inline uint16_t flagsForName(uint16_t flags, const EncodedName& n) {
    return n.utf8 ? uint16_t(flags | 0x0800) : uint16_t(flags & ~0x0800);
}
inline uint16_t versionMadeByForName(uint16_t versionMadeBy, const EncodedName& n) {
    return n.utf8 ? uint16_t((versionMadeBy & 0x00FF) | 0x0B00) : versionMadeBy;
}

// Reading: UTF-8 when flag bit 11 is set, the mode is not oemFlexible or the
// version made by carries 0x0B00; otherwise the OEM bytes are taken through
// ANSI when the OEM -> ANSI -> OEM round trip gives them back, else UTF-8.
// Bytes that end up in the UTF-8 decode without being UTF-8 are read as
// CP437, so every stored name gives a distinct, readable text.
std::string decodeName(std::string_view bytes, uint16_t flags, uint16_t versionMadeBy, TOEMConvert mode);

// The name a created file or folder gets: control characters (C0, DEL, C1)
// become "_". NUL is left for the confinement rules to refuse.
std::string withControlsReplaced(std::string_view name);

struct SplitName {
    std::string directory;  // folder with trailing "/", or empty
    std::string fileName;   // empty for a folder entry
};
// Both "/" and "\" separate; the folder keeps everything up to the last one.
SplitName splitEntryName(std::string_view decodedName);
// folder + name, with any "\" turned into "/": the form that is stored.
std::string storedNameOf(std::string_view directory, std::string_view fileName);

}  // namespace orvo::zip
