#pragma once
// The freedesktop launcher file format (".desktop"): the keys of one group,
// the escapes of string values, and the command line of the Exec key with its
// quoting and field codes. Both programs write launchers; Orvo also reads and
// starts them.
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace base::desktopentry {

// A launcher that cannot be used as it is written (no such group, a broken
// Exec line, a field code the format does not know).
class DesktopEntryError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

inline constexpr const char* kMainGroup = "Desktop Entry";

// The keys of one group in file order, values with the string escapes undone.
// Keys are case-sensitive; localised keys keep their suffix ("Name[de]").
struct Group {
    std::vector<std::pair<std::string, std::string>> entries;
    const std::string* find(std::string_view key) const;
    std::string value(std::string_view key) const;  // "" when absent
};

// nullopt when the text has no group of that name.
std::optional<Group> readGroup(std::string_view text, std::string_view name);
// "[name]" and one "key=value" line per entry, values escaped.
std::string writeGroup(std::string_view name, const Group& group);

// String escapes: "\s" (a blank), "\n", "\t", "\r", "\\".
std::string escapeValue(std::string_view text);
std::string unescapeValue(std::string_view text);

// One argument in double quotes with '"', '`', '$' and '\' escaped and "%"
// doubled, so it is taken back exactly and never read as a field code.
std::string quoteExecArgument(std::string_view arg);
// The quoted arguments joined by blanks: the Exec value before string escapes.
std::string execLine(const std::vector<std::string>& argv);

// What the field codes of an Exec line stand for when it is started.
struct ExecContext {
    std::string icon;      // %i: "--icon" and this, or nothing when empty
    std::string name;      // %c
    std::string location;  // %k: the launcher file's own path
};

// Splits an Exec value (string escapes already undone) into the program and
// its arguments. Blanks separate; double quotes group with '\' escaping the
// next character; single quotes group literally, as launchers written for a
// shell expect. File and address codes (%f %F %u %U) and the deprecated ones
// expand to nothing (no files are passed), "%%" is "%". Throws
// DesktopEntryError for an unknown code, an open quote, or no program.
std::vector<std::string> splitExec(std::string_view exec, const ExecContext& context = {});

// "file://" address of an absolute path, every byte outside the unreserved
// set and "/" percent-encoded.
std::string fileUrl(std::string_view path);
// The local path of a "file:" address (percent-decoding undone); nullopt for
// any other scheme or a remote host.
std::optional<std::string> localPathOfUrl(std::string_view url);

}  // namespace base::desktopentry
