#pragma once
// The licence and readme texts: a small reader of Rich Text that keeps the
// text, paragraphs, bold, italic and underline, and makes every web or mail
// address a link, as a rich edit control with link detection shows them.
// Tables, pictures, fonts and colours are left out. A text that is not Rich
// Text is shown as plain text with its addresses linked.
#include <string>
#include <string_view>

namespace setup {

// HTML for a text viewer. Characters of the Rich Text's own code page
// ("\'hh") are Windows-1252; "\uN" characters are taken as they are.
std::string rtfToHtml(std::string_view rtf);

// Plain text as HTML: escaped, line breaks kept, addresses linked.
std::string plainTextToHtml(std::string_view text);

}  // namespace setup
