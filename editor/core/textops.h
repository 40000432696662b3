#pragma once
// Text operations of the editor's commands: the ASCII-only case conversion,
// word boundaries, the find text proposed by Find, the search itself and the
// date/time texts.
#include "editor/core/textdocument.h"

#include <optional>
#include <string>
#include <string_view>

namespace editor {

// Only a-z and A-Z change; every other character stays as it is.
std::string asciiUpper(std::string_view text);
std::string asciiLower(std::string_view text);

// Word boundaries: tab, line feed, carriage return, space and $%&,./:;<=>.
bool isWordBoundary(char32_t ch);
// The run of non-boundary characters around byte `col` of `line`
// (touching the caret on either side); empty when there is none.
TextRange wordAt(const TextDocument& doc, TextPos caret);

// The text Find proposes: the word at the caret without a selection, the
// selection when it is shorter than 64 characters, else `previous`.
std::string proposedFindText(const TextDocument& doc, TextRange selection, TextPos caret,
                             const std::string& previous);

struct FindOptions {
    bool matchCase = false;
    bool wholeWord = false;
    bool down = true;
};

// Searches `needle` ("\n" between lines) from `from`: downwards the first
// match that starts at or after it, upwards the last one that ends at or
// before it. Never wraps around. Without match case, letters compare by
// simple case folding.
std::optional<TextRange> findText(const TextDocument& doc, std::string_view needle, TextPos from,
                                  const FindOptions& options);

// Insert Date / Insert Time / Insert Date/Time: date, time, or both with two
// spaces between; the formats come from the caller's locale.
enum class DateTimeKind { Date, Time, DateTime };
std::string dateTimeText(DateTimeKind kind, const std::string& date, const std::string& time);

}  // namespace editor
