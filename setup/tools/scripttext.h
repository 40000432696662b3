#pragma once
// The setup script as its author wrote it: the package builder fills in a few
// values (cabinet lengths, FilesCount, FilesSize) and changes no other byte:
// comments, blank lines, line ends and the text's encoding stay as they are.
#include <string>
#include <string_view>
#include <vector>

namespace setup::tools {

class ScriptText {
public:
    explicit ScriptText(std::string bytes);

    struct Entry {
        std::string key;    // as written, trimmed
        std::string value;  // trimmed, one pair of enclosing quotes removed
    };
    // The key lines of every section of that name (without regard to case), in file order.
    std::vector<Entry> entries(std::string_view section) const;

    // Replaces the value of the first line with that key in the section, or adds
    // a line at the end of the section (the section at the end of the text).
    void setValue(std::string_view section, std::string_view key, std::string_view value);

    const std::string& bytes() const;

private:
    struct Line {
        std::string text;  // without its line end
        std::string end;   // "\r\n", "\n", "\r" or "" for a last line without one
    };
    // Index of the line after the last key line of the first section of that name, or npos.
    size_t sectionEnd(std::string_view section) const;
    std::string lineEnd() const;

    std::vector<Line> lines_;
    bool bom_ = false;
    mutable std::string bytes_;
};

}  // namespace setup::tools
