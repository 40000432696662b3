/*
 * Reads and writes one group of a launcher file and converts its string escapes both ways. It also
 * turns an Exec value into an argument vector and back, and maps absolute paths to file addresses
 * and back. splitExec works in two passes: splitQuoted groups the text and strips quotes but
 * leaves % codes in place, then expandFieldCodes replaces the codes one argument at a time, so a
 * code inside quotes is still expanded. quoteExecArgument and execLine write the other way: each
 * argument is double-quoted with % doubled, so splitExec reads it back as written.
 */
#include "base/desktopentry.h"

#include "base/utf8.h"

namespace base::desktopentry {
namespace {

// Strips blanks and tabs from both ends, and a carriage return from the end only, so CRLF lines
// read the same as LF lines.
std::string_view trimBlanks(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

// Returns -1 for a non-hex character, so a caller can test a character before using its value.
int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// First phase of the Exec rules: blanks split, quotes group and are removed.
// Field codes are left in place for the second phase.
std::vector<std::string> splitQuoted(std::string_view exec) {
    std::vector<std::string> args;
    std::string current;
    bool inArgument = false;  // a quoted "" is an argument of its own
    for (size_t i = 0; i < exec.size(); ++i) {
        const char c = exec[i];
        // Newlines split arguments here too, because an escaped \n in the stored value has already
        // become a real newline by the time it reaches this function.
        if (c == ' ' || c == '\t' || c == '\n') {
            if (inArgument) args.push_back(std::move(current));
            current.clear();
            inArgument = false;
            continue;
        }
        inArgument = true;
        if (c == '"') {
            // Inside double quotes a backslash takes the next character as it is. A backslash as
            // the very last character is kept, and the next pass then throws for the missing
            // closing quote.
            for (++i;; ++i) {
                if (i >= exec.size()) throw DesktopEntryError("Exec has an unclosed double quote");
                if (exec[i] == '"') break;
                if (exec[i] == '\\' && i + 1 < exec.size()) ++i;
                current += exec[i];
            }
        } else if (c == '\'') {
            // Single quotes have no escapes: the text up to the next single quote is taken
            // unchanged, so 'a\b' gives a\b.
            const size_t end = exec.find('\'', i + 1);
            if (end == std::string_view::npos) throw DesktopEntryError("Exec has an unclosed single quote");
            current.append(exec.substr(i + 1, end - i - 1));
            i = end;
        } else if (c == '\\' && i + 1 < exec.size()) {
            current += exec[++i];
        } else {
            current += c;
        }
    }
    // The last argument has no blank after it to push it, so it is pushed here.
    if (inArgument) args.push_back(std::move(current));
    return args;
}

// Second phase: the field codes of one argument. Returns false when the
// argument held codes only and they all expanded to nothing.
bool expandFieldCodes(const std::string& arg, const ExecContext& context, std::string& out) {
    out.clear();
    bool hadCode = false;
    for (size_t i = 0; i < arg.size(); ++i) {
        if (arg[i] != '%') {
            out += arg[i];
            continue;
        }
        // For example, the argument "50%" throws here.
        if (i + 1 >= arg.size()) throw DesktopEntryError("Exec ends with a lone %");
        const char code = arg[++i];
        switch (code) {
        case '%': out += '%'; break;
        case 'f': case 'F': case 'u': case 'U':  // no files or addresses are passed
        case 'd': case 'D': case 'n': case 'N': case 'v': case 'm':  // deprecated
            hadCode = true;
            break;
        case 'i': hadCode = true; out += context.icon; break;
        case 'c': hadCode = true; out += context.name; break;
        case 'k': hadCode = true; out += context.location; break;
        default: throw DesktopEntryError(std::string("Exec has the unknown field code %") + code);
        }
    }
    // Example: "%f" alone leaves out empty with hadCode set, so this returns false and the
    // argument is dropped. "x%f" gives "x" and true. A quoted "" has no code and is kept as an
    // empty argument.
    return !(hadCode && out.empty());
}

}  // namespace

// Linear search in file order. For groups built by readGroup no key appears twice, so the first
// match is the only one.
const std::string* Group::find(std::string_view key) const {
    for (const auto& [k, v] : entries)
        if (k == key) return &v;
    return nullptr;
}

std::string Group::value(std::string_view key) const {
    const std::string* v = find(key);
    return v ? *v : std::string();
}

std::optional<Group> readGroup(std::string_view text, std::string_view name) {
    std::optional<Group> group;
    bool inside = false;
    while (!text.empty()) {
        const size_t eol = text.find('\n');
        std::string_view line = trimBlanks(text.substr(0, eol));
        // A last line without a newline is consumed whole, which ends the loop.
        text.remove_prefix(eol == std::string_view::npos ? text.size() : eol + 1);
        // Blank and comment lines are skipped everywhere, including before the group's header.
        if (line.empty() || line.front() == '#') continue;
        if (line.front() == '[' && line.back() == ']') {
            if (group) break;  // the group ended; a second one of that name is not read
            inside = line.substr(1, line.size() - 2) == name;
            if (inside) group.emplace();
            continue;
        }
        if (!inside) continue;
        const size_t eq = line.find('=');
        if (eq == std::string_view::npos) continue;
        const std::string key(trimBlanks(line.substr(0, eq)));
        if (key.empty() || group->find(key)) continue;  // the first of repeated keys counts
        // The value is trimmed before it is unescaped, so a leading \s survives as a blank.
        group->entries.emplace_back(key, unescapeValue(trimBlanks(line.substr(eq + 1))));
    }
    return group;
}

std::string writeGroup(std::string_view name, const Group& group) {
    std::string out = "[" + std::string(name) + "]\n";
    // Keys are written as they are stored; only values are escaped.
    for (const auto& [key, value] : group.entries) out += key + "=" + escapeValue(value) + "\n";
    return out;
}

std::string escapeValue(std::string_view text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\\') out += "\\\\";
        else if (c == '\n') out += "\\n";
        else if (c == '\r') out += "\\r";
        else if (c == '\t') out += "\\t";
        else if (c == ' ' && i == 0) out += "\\s";  // a leading blank would be trimmed
        else out += c;
    }
    return out;
}

std::string unescapeValue(std::string_view text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        // A lone backslash at the end of the value is copied as it is.
        if (text[i] != '\\' || i + 1 >= text.size()) {
            out += text[i];
            continue;
        }
        switch (text[++i]) {
        case 's': out += ' '; break;
        case 'n': out += '\n'; break;
        case 't': out += '\t'; break;
        case 'r': out += '\r'; break;
        case '\\': out += '\\'; break;
        default:  // not a string escape: left for the Exec quoting rules
            out += '\\';
            out += text[i];
        }
    }
    return out;
}

std::string quoteExecArgument(std::string_view arg) {
    std::string out = "\"";
    for (const char c : arg) {
        // Example: a$b%c becomes "a\$b%%c", including the surrounding quotes.
        if (c == '"' || c == '`' || c == '$' || c == '\\') out += '\\';
        if (c == '%') out += '%';
        out += c;
    }
    return out + "\"";
}

std::string execLine(const std::vector<std::string>& argv) {
    std::string out;
    for (const std::string& arg : argv) {
        if (!out.empty()) out += ' ';
        out += quoteExecArgument(arg);
    }
    return out;
}

std::vector<std::string> splitExec(std::string_view exec, const ExecContext& context) {
    std::vector<std::string> argv;
    std::string expanded;
    for (const std::string& arg : splitQuoted(exec)) {
        // The test runs after quote removal but before expansion, so only an argument that is
        // exactly %i takes the two-argument form. A %i inside a longer argument expands to the
        // bare icon text.
        if (arg == "%i") {  // on its own: two arguments, or none without an icon
            if (!context.icon.empty()) {
                argv.emplace_back("--icon");
                argv.push_back(context.icon);
            }
            continue;
        }
        if (expandFieldCodes(arg, context, expanded)) argv.push_back(expanded);
    }
    // An empty first argument, such as one from a quoted "", also counts as no program.
    if (argv.empty() || argv.front().empty()) throw DesktopEntryError("Exec names no program");
    return argv;
}

std::string fileUrl(std::string_view path) {
    static const char* hex = "0123456789ABCDEF";
    std::string out = "file://";
    for (const unsigned char c : path) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
            std::string_view("/-._~").find(char(c)) != std::string_view::npos) {
            out += char(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

std::optional<std::string> localPathOfUrl(std::string_view url) {
    // The scheme test ignores case, so "FILE:" is accepted.
    if (url.size() < 5 || !base::utf8::equalsNoCase(url.substr(0, 5), "file:")) return std::nullopt;
    std::string_view rest = url.substr(5);
    // Without "//", the rest must already start with '/', as in "file:/tmp". With "//", the host
    // must be empty or localhost, and the path begins at the next slash.
    if (rest.substr(0, 2) == "//") {
        rest.remove_prefix(2);
        const size_t slash = rest.find('/');
        if (slash == std::string_view::npos) return std::nullopt;
        const std::string_view host = rest.substr(0, slash);
        if (!host.empty() && !base::utf8::equalsNoCase(host, "localhost")) return std::nullopt;
        rest.remove_prefix(slash);
    }
    if (rest.empty() || rest.front() != '/') return std::nullopt;
    std::string path;
    for (size_t i = 0; i < rest.size(); ++i) {
        // A '%' decodes only when two hex digits follow it. A broken escape such as "%4" at the
        // end, or "%zz", is copied literally.
        if (rest[i] == '%' && i + 2 < rest.size() && hexValue(rest[i + 1]) >= 0 && hexValue(rest[i + 2]) >= 0) {
            path += char(hexValue(rest[i + 1]) * 16 + hexValue(rest[i + 2]));
            i += 2;
        } else {
            path += rest[i];
        }
    }
    return path;
}

}  // namespace base::desktopentry
