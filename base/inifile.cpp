/*
 * Holds an INI file as a preamble of lines before the first section, then sections in file order,
 * each with its raw and key lines. load() reads the bytes and remembers a failed read so that
 * save() refuses that path. parse() decodes the text and fills the sections. Sections are found
 * through index_, a map from the case-folded name to the section's position, so every change to
 * sections_ must keep index_ in step. Keys are found by a linear, case-insensitive scan of a
 * section, and values pass through presentValue(), which applies the PrivateProfile rules.
 */
#include "base/inifile.h"

#include "base/codepage.h"
#include "base/errors.h"
#include "base/posixio.h"
#include "base/utf8.h"

#include <algorithm>

namespace base {
namespace {

// Longest value PrivateProfile mode returns; presentValue cuts anything longer.
constexpr size_t kProfileValueLimit = 2047;

std::string_view trim(std::string_view s) {
    const char* blanks = " \t\r\n";
    size_t b = s.find_first_not_of(blanks);
    if (b == std::string_view::npos) return {};
    size_t e = s.find_last_not_of(blanks);
    return s.substr(b, e - b + 1);
}

// Folded names key index_, so "[Main]" and "[MAIN]" share one section.
std::string fold(std::string_view s) { return utf8::toLower(s); }

}  // namespace

posixio::ReadResult IniFile::load(const std::string& path) {
    // Clearing first means a failed read leaves an empty object.
    clear();
    std::string bytes;
    const posixio::ReadResult read = posixio::readFile(path, bytes);
    // Only a read that reports failed() records the path. Any other result lifts a block left by
    // an earlier failure.
    unreadablePath_ = read.failed() ? path : std::string();
    unreadableReason_ = read.reason;
    if (read) parse(bytes);
    return read;
}

void IniFile::parse(std::string_view rawBytes) {
    clear();
    // The byte order mark is checked on the decoded text, after decoding.
    const std::string text = codepage::decodeTextFile(rawBytes);
    std::string_view rest = text;
    if (rest.substr(0, 3) == "\xEF\xBB\xBF") rest.remove_prefix(3);
    Section* current = nullptr;
    while (!rest.empty()) {
        size_t end = rest.find_first_of("\r\n");
        std::string_view raw = rest.substr(0, end);
        if (end == std::string_view::npos) {
            rest = {};
        } else {
            // CR LF, LF or a lone CR all end a line.
            size_t next = end + 1;
            // For "a\r\nb", end is 1 and next becomes 3, so CR LF counts as one line end.
            if (rest[end] == '\r' && next < rest.size() && rest[next] == '\n') ++next;
            rest.remove_prefix(next);
        }
        std::string_view line = trim(raw);
        // The name is the trimmed text between '[' and the first ']'; anything after ']' is
        // dropped. A repeated name reopens the existing section, and its lines are appended there.
        if (line.size() >= 2 && line.front() == '[' && line.find(']') != std::string_view::npos) {
            std::string_view name = trim(line.substr(1, line.find(']') - 1));
            current = &sectionFor(name);
            continue;
        }
        Line entry;
        size_t eq = line.find('=');
        // A key line needs '=' after at least one character and must not start with ';'. "=x" and
        // "; a=b" are kept as raw lines.
        if (!line.empty() && line.front() != ';' && eq != std::string_view::npos && eq > 0) {
            entry.key = std::string(trim(line.substr(0, eq)));
            entry.value = std::string(trim(line.substr(eq + 1)));
        } else {
            if (line.empty()) continue;  // blank lines are not kept; the writer adds its own
            entry.value = std::string(line);
        }
        (current ? current->lines : preamble_).push_back(std::move(entry));
    }
}

std::string IniFile::serialize(LineEnd lineEnd) const {
    const char* eol = lineEnd == LineEnd::CRLF ? "\r\n" : "\n";
    std::string out;
    auto putLines = [&](const std::vector<Line>& lines) {
        for (const Line& l : lines) {
            if (l.key.empty()) out += l.value;
            else out += l.key + "=" + l.value;
            out += eol;
        }
    };
    putLines(preamble_);
    for (size_t i = 0; i < sections_.size(); ++i) {
        // A blank line separates sections; the first gets one only when a preamble precedes it.
        if (i > 0 || !preamble_.empty()) out += eol;
        out += "[" + sections_[i].name + "]" + eol;
        putLines(sections_[i].lines);
    }
    return out;
}

void IniFile::save(const std::string& path, LineEnd lineEnd) const {
    // Refuses only the exact path string whose load failed.
    if (!unreadablePath_.empty() && unreadablePath_ == path) throw UnreadableFileError(path, unreadableReason_);
    posixio::writeFileAtomic(path, serialize(lineEnd));
}

const IniFile::Section* IniFile::findSection(std::string_view name) const {
    auto it = index_.find(fold(name));
    return it == index_.end() ? nullptr : &sections_[it->second];
}

IniFile::Section* IniFile::findSection(std::string_view name) {
    // The non-const overload reuses the const lookup; casting away const is sound because *this is
    // not const here.
    return const_cast<Section*>(std::as_const(*this).findSection(name));
}

IniFile::Section& IniFile::sectionFor(std::string_view name) {
    if (Section* s = findSection(name)) return *s;
    // index_ stores positions, so reallocation leaves it valid. References to Sections taken
    // earlier do not survive this push_back.
    sections_.push_back(Section{std::string(name), {}});
    index_.emplace(fold(name), sections_.size() - 1);
    return sections_.back();
}

void IniFile::rebuildIndex() {
    index_.clear();
    // Needed after erasing, because later sections move to lower positions.
    for (size_t i = 0; i < sections_.size(); ++i) index_.emplace(fold(sections_[i].name), i);
}

std::string IniFile::presentValue(const std::string& stored) const {
    if (mode_ == Mode::Memory) return stored;
    std::string v = stored;
    // One matching pair is stripped: "abc" in double quotes becomes abc, but 'abc" and a lone
    // quote stay as they are.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        v = v.substr(1, v.size() - 2);
    if (v.size() > kProfileValueLimit) v = utf8::left(v, kProfileValueLimit);
    return v;
}

bool IniFile::sectionExists(std::string_view section) const { return findSection(section) != nullptr; }

bool IniFile::valueExists(std::string_view section, std::string_view key) const {
    return value(section, key).has_value();
}

std::optional<std::string> IniFile::value(std::string_view section, std::string_view key) const {
    const Section* s = findSection(section);
    if (!s) return std::nullopt;
    for (const Line& l : s->lines)  // the first of duplicate keys wins
        if (!l.key.empty() && utf8::equalsNoCase(l.key, key)) return presentValue(l.value);
    return std::nullopt;
}

std::string IniFile::readString(std::string_view section, std::string_view key, std::string_view def) const {
    auto v = value(section, key);
    return v ? *v : std::string(def);
}

std::optional<long long> IniFile::parseInteger(std::string_view text) {
    std::string_view t = trim(text);
    bool negative = false;
    if (!t.empty() && (t.front() == '-' || t.front() == '+')) {
        negative = t.front() == '-';
        t.remove_prefix(1);
    }
    int base = 10;
    // A prefix needs a digit after it: "0x" alone or "$" alone falls through and fails on the 'x'
    // or '$'.
    if (t.size() > 2 && t[0] == '0' && (t[1] == 'x' || t[1] == 'X')) {
        base = 16;
        t.remove_prefix(2);
    } else if (t.size() > 1 && t[0] == '$') {
        base = 16;
        t.remove_prefix(1);
    }
    if (t.empty()) return std::nullopt;
    unsigned long long v = 0;
    for (char c : t) {
        int d;
        if (c >= '0' && c <= '9') d = c - '0';
        else if (base == 16 && c >= 'a' && c <= 'f') d = c - 'a' + 10;
        else if (base == 16 && c >= 'A' && c <= 'F') d = c - 'A' + 10;
        else return std::nullopt;
        v = v * base + d;
        // The cap of 2^48 - 1 keeps v * base from overflowing the 64-bit accumulator.
        if (v > 0xFFFFFFFFFFFFull) return std::nullopt;  // far beyond any stored value
    }
    // Hexadecimal values are 32-bit words: 0xFF000005 reads as the signed colour.
    long long result = (base == 16 && v <= 0xFFFFFFFFull) ? static_cast<int32_t>(uint32_t(v)) : static_cast<long long>(v);
    // The sign applies last, so "-0x10" gives -16.
    return negative ? -result : result;
}

long long IniFile::readInteger(std::string_view section, std::string_view key, long long def) const {
    auto v = value(section, key);
    if (!v) return def;
    auto n = parseInteger(*v);
    return n ? *n : def;
}

bool IniFile::readBool(std::string_view section, std::string_view key, bool def) const {
    auto v = value(section, key);
    if (!v) return def;
    auto n = parseInteger(*v);
    // "yes" or "true" is no integer and gives def.
    return n ? *n != 0 : def;
}

void IniFile::writeString(std::string_view section, std::string_view key, std::string_view value) {
    Section& s = sectionFor(section);
    for (Line& l : s.lines) {
        if (!l.key.empty() && utf8::equalsNoCase(l.key, key)) {
            // Only the first matching key is updated, in place, so its position in the file is
            // kept.
            l.value = std::string(value);
            return;
        }
    }
    // A new key goes to the end of its section, which is created when missing.
    s.lines.push_back(Line{std::string(key), std::string(value)});
}

void IniFile::writeInteger(std::string_view section, std::string_view key, long long value) {
    writeString(section, key, std::to_string(value));
}

void IniFile::writeBool(std::string_view section, std::string_view key, bool value) {
    writeString(section, key, value ? "1" : "0");
}

void IniFile::deleteKey(std::string_view section, std::string_view key) {
    Section* s = findSection(section);
    if (!s) return;
    // Unlike value(), this removes every duplicate of the key.
    std::erase_if(s->lines, [&](const Line& l) { return !l.key.empty() && utf8::equalsNoCase(l.key, key); });
}

void IniFile::eraseSection(std::string_view section) {
    std::string f = fold(section);
    // Removes every section whose name folds to the same text, then re-indexes the positions that
    // moved.
    std::erase_if(sections_, [&](const Section& s) { return fold(s.name) == f; });
    rebuildIndex();
}

void IniFile::addSection(std::string_view section) { sectionFor(section); }

std::vector<std::string> IniFile::sections() const {
    std::vector<std::string> out;
    for (const Section& s : sections_) out.push_back(s.name);
    return out;
}

std::vector<std::string> IniFile::keys(std::string_view section) const {
    std::vector<std::string> out;
    if (const Section* s = findSection(section))
        for (const Line& l : s->lines)
            if (!l.key.empty()) out.push_back(l.key);
    return out;
}

std::vector<std::pair<std::string, std::string>> IniFile::sectionValues(std::string_view section) const {
    std::vector<std::pair<std::string, std::string>> out;
    if (const Section* s = findSection(section))
        for (const Line& l : s->lines)
            if (!l.key.empty()) out.emplace_back(l.key, presentValue(l.value));
    return out;
}

void IniFile::clear() {
    preamble_.clear();
    sections_.clear();
    index_.clear();
}

}  // namespace base
