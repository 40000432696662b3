/*
 * Keeps the setup script as a list of lines, each with its own line end, and records whether it
 * began with a UTF-8 byte-order mark. Writing it back therefore reproduces the input byte for byte
 * until a value is set. Lookups rescan the lines each time and track the current section by
 * comparing header names without regard to case. setValue edits or inserts one line and empties
 * the cached text, and bytes() rebuilds it on the next call.
 */
#include "setup/tools/scripttext.h"

#include "base/utf8.h"

namespace setup::tools {
namespace {

// Only spaces and tabs are trimmed.
std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

// "[name]" gives name; anything else gives false.
bool sectionHeader(std::string_view line, std::string_view& name) {
    line = trim(line);
    // Text after the first "]" is ignored, so "[Files] ; note" gives Files and "[]" gives an empty
    // name.
    if (line.size() < 2 || line.front() != '[') return false;
    size_t close = line.find(']');
    if (close == std::string_view::npos) return false;
    name = trim(line.substr(1, close - 1));
    return true;
}

// "key=value" (not a comment) gives key and the raw value.
bool keyLine(std::string_view line, std::string_view& key, std::string_view& value) {
    line = trim(line);
    size_t eq = line.find('=');
    // After trimming, a line that starts with ";" or "=", or has no "=", is not a key line. The
    // value is everything after the first "=", so "a=b=c" gives key a and value b=c.
    if (line.empty() || line.front() == ';' || eq == std::string_view::npos || eq == 0) return false;
    key = trim(line.substr(0, eq));
    value = trim(line.substr(eq + 1));
    return true;
}

}  // namespace

ScriptText::ScriptText(std::string bytes) {
    std::string_view rest = bytes;
    if (rest.substr(0, 3) == "\xEF\xBB\xBF") {
        bom_ = true;
        rest.remove_prefix(3);
    }
    while (!rest.empty()) {
        // A line ends at CR, LF or CR LF, and that end is kept with the line. So "a\r\nb" gives
        // the text a with end CR LF, then the text b with an empty end.
        size_t end = rest.find_first_of("\r\n");
        if (end == std::string_view::npos) {
            lines_.push_back({std::string(rest), ""});
            break;
        }
        size_t next = end + 1;
        if (rest[end] == '\r' && next < rest.size() && rest[next] == '\n') ++next;
        lines_.push_back({std::string(rest.substr(0, end)), std::string(rest.substr(end, next - end))});
        rest.remove_prefix(next);
    }
}

std::vector<ScriptText::Entry> ScriptText::entries(std::string_view section) const {
    std::vector<Entry> out;
    bool inside = false;
    for (const Line& l : lines_) {
        std::string_view name, key, value;
        if (sectionHeader(l.text, name)) {
            inside = base::utf8::equalsNoCase(name, section);
            continue;
        }
        if (!inside || !keyLine(l.text, key, value)) continue;
        // Quotes are removed only when the value both starts and ends with one, so a lone quote
        // stays.
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
        out.push_back({std::string(key), std::string(value)});
    }
    return out;
}

size_t ScriptText::sectionEnd(std::string_view section) const {
    size_t end = std::string::npos;
    bool inside = false;
    for (size_t i = 0; i < lines_.size(); ++i) {
        std::string_view name, key, value;
        if (sectionHeader(lines_[i].text, name)) {
            // The scan stops at the header after the first matching section, and a section with no
            // key line gives the index just past its header. Lines [Setup], A=1, a blank line,
            // [Files] give 2, so an added key goes in before the blank line.
            if (inside) break;
            inside = base::utf8::equalsNoCase(name, section);
            if (inside) end = i + 1;
            continue;
        }
        if (inside && keyLine(lines_[i].text, key, value)) end = i + 1;
    }
    return end;
}

// The line end the author used (that of the first line), CR LF for a one-line text.
std::string ScriptText::lineEnd() const {
    for (const Line& l : lines_)
        if (!l.end.empty()) return l.end;
    return "\r\n";
}

void ScriptText::setValue(std::string_view section, std::string_view wantedKey, std::string_view value) {
    bool inside = false;
    for (Line& l : lines_) {
        std::string_view name, key, old;
        if (sectionHeader(l.text, name)) {
            inside = base::utf8::equalsNoCase(name, section);
            continue;
        }
        if (!inside || !keyLine(l.text, key, old) || !base::utf8::equalsNoCase(key, wantedKey)) continue;
        // Keep everything up to and including "=" as written.
        l.text = l.text.substr(0, l.text.find('=') + 1) + std::string(value);
        bytes_.clear();
        return;
    }
    const std::string newLine = std::string(wantedKey) + "=" + std::string(value);
    size_t at = sectionEnd(section);
    // A last line without an end gets one first; otherwise the added line would be joined onto it.
    if (!lines_.empty() && lines_.back().end.empty()) lines_.back().end = lineEnd();
    if (at == std::string::npos) {
        // A missing section is appended as a new header at the end of the text, with the new line
        // right after it.
        lines_.push_back({"[" + std::string(section) + "]", lineEnd()});
        at = lines_.size();
    }
    lines_.insert(lines_.begin() + std::ptrdiff_t(at), Line{newLine, lineEnd()});
    bytes_.clear();
}

const std::string& ScriptText::bytes() const {
    // An empty cache means the text must be rebuilt; setValue empties it after each change.
    if (bytes_.empty()) {
        if (bom_) bytes_ = "\xEF\xBB\xBF";
        for (const Line& l : lines_) bytes_ += l.text + l.end;
    }
    return bytes_;
}

}  // namespace setup::tools
