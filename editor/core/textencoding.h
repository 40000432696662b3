#pragma once
// The encodings of the editor's files. A byte-order mark decides (EF BB BF
// UTF-8, FF FE UTF-16 little-endian, FE FF UTF-16 big-endian); without one
// the bytes are UTF-8 when they are valid UTF-8, else Windows-1252, whose
// table carries all 256 bytes. Each encoding decodes to the editor's UTF-8
// and encodes back so that unchanged text gives the same bytes.
#include <cstddef>
#include <string>
#include <string_view>

namespace editor {

enum class Encoding { Utf8, Utf8Bom, Utf16LE, Utf16BE, Ansi };

// The mark alone: Utf8 when there is none (the caller decides between UTF-8
// and Windows-1252 from the whole content).
Encoding encodingFromMark(std::string_view firstBytes);
std::string_view byteOrderMark(Encoding encoding);
// A name for messages: "UTF-8", "UTF-16", "Windows-1252".
const char* encodingName(Encoding encoding);

// Decodes `payload` (the bytes after the mark) and appends the text to `out`.
// Invalid UTF-8 after a UTF-8 mark becomes U+FFFD; a lone UTF-16 surrogate
// is kept (see utf16.h); an odd last byte of UTF-16 becomes U+FFFD.
void decodeText(Encoding encoding, std::string_view payload, std::string& out);

// Appends `text` in `encoding` (without the mark) to `out`. Characters
// Windows-1252 cannot hold become "?" and clear *lossless.
void encodeText(Encoding encoding, std::string_view text, std::string& out, bool* lossless = nullptr);

}  // namespace editor
