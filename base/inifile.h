#pragma once
// Order-preserving INI file with case-insensitive section and key names.
//
// Two reading modes:
//  - Memory: the whole file held in memory, values read as stored (trimmed).
//  - PrivateProfile: what the classic profile routines return: a value loses
//    one pair of enclosing quotes and is cut to 2,047 characters.
// Both keep sections and keys in the order they first appeared, keep keys the
// program does not know, and write the file back whole.
#include "base/posixio.h"

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace base {

class IniFile {
public:
    enum class Mode { Memory, PrivateProfile };
    enum class LineEnd { LF, CRLF };

    explicit IniFile(Mode mode = Mode::Memory) : mode_(mode) {}

    // Reads a file; a missing or unreadable one gives an empty object. Bytes
    // are taken as UTF-8 when valid, else as Windows-1252. After a failed
    // load the object refuses to save over that file (it would lose what the
    // file holds), until a later load of it succeeds or finds it missing.
    posixio::ReadResult load(const std::string& path);
    void parse(std::string_view bytes);

    std::string serialize(LineEnd lineEnd = LineEnd::LF) const;
    // Replaces the file atomically (temporary file in the same folder, then
    // rename); creates the folder first. Throws base::IoError, and
    // base::UnreadableFileError for a file whose load failed.
    void save(const std::string& path, LineEnd lineEnd = LineEnd::LF) const;

    bool sectionExists(std::string_view section) const;
    bool valueExists(std::string_view section, std::string_view key) const;
    std::optional<std::string> value(std::string_view section, std::string_view key) const;

    std::string readString(std::string_view section, std::string_view key, std::string_view def) const;
    // Decimal, or hexadecimal after "0x" or "$"; anything else gives def.
    long long readInteger(std::string_view section, std::string_view key, long long def) const;
    // Any integer other than 0 is true; a non-integer gives def.
    bool readBool(std::string_view section, std::string_view key, bool def) const;

    void writeString(std::string_view section, std::string_view key, std::string_view value);
    void writeInteger(std::string_view section, std::string_view key, long long value);
    void writeBool(std::string_view section, std::string_view key, bool value);

    void deleteKey(std::string_view section, std::string_view key);
    void eraseSection(std::string_view section);
    // Adds an empty section if it is not there yet.
    void addSection(std::string_view section);

    std::vector<std::string> sections() const;
    std::vector<std::string> keys(std::string_view section) const;
    // Key/value pairs of a section in file order (values as the mode reads them).
    std::vector<std::pair<std::string, std::string>> sectionValues(std::string_view section) const;

    void clear();
    Mode mode() const { return mode_; }

    static std::optional<long long> parseInteger(std::string_view text);

private:
    struct Line {
        std::string key;    // empty for a comment or other raw line
        std::string value;  // the value, or the raw text of a non-key line
    };
    struct Section {
        std::string name;
        std::vector<Line> lines;
    };

    const Section* findSection(std::string_view name) const;
    Section* findSection(std::string_view name);
    Section& sectionFor(std::string_view name);
    void rebuildIndex();
    std::string presentValue(const std::string& stored) const;

    Mode mode_;
    std::string unreadablePath_;  // the file whose last load failed, and why
    std::string unreadableReason_;
    std::vector<Line> preamble_;  // lines before the first section
    std::vector<Section> sections_;
    std::unordered_map<std::string, size_t> index_;  // folded name -> sections_ position
};

}  // namespace base
