#pragma once
// The attribute word of the files in a cabinet, set after the cabinet is made:
// the cabinet tool stamps every file "archive" and knows no other attribute.
// The words sit in the file entries, which no checksum covers.
#include <cstdint>
#include <functional>
#include <string>

namespace setup::tools {

// Cabinet attribute bits the builder sets.
inline constexpr uint16_t kCabReadOnly = 0x01;
inline constexpr uint16_t kCabArchive = 0x20;
inline constexpr uint16_t kCabRunAfterExtract = 0x40;

// The attribute word for a source file: archive, plus read-only when it has no
// write bit, plus the run mark when it has an execute bit (which the extractor
// turns back into execute bits; it never runs anything).
uint16_t cabinetAttributesOf(const std::string& sourcePath);

// Rewrites the attribute word of every file entry of the cabinet with
// attributesFor(stored name, current word). Throws BuildError.
void setCabinetAttributes(const std::string& cabinetPath,
                          const std::function<uint16_t(const std::string& name, uint16_t current)>& attributesFor);

}  // namespace setup::tools
