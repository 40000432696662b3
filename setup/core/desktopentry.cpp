#include "setup/core/desktopentry.h"

#include "base/pathrules.h"
#include "base/posixio.h"
#include "base/utf8.h"

#include <cerrno>
#include <sys/stat.h>

namespace setup {
namespace {

// The escapes of a string value: backslash, line breaks, tab, a leading blank.
std::string escapeValue(std::string_view text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\\') out += "\\\\";
        else if (c == '\n') out += "\\n";
        else if (c == '\r') out += "\\r";
        else if (c == '\t') out += "\\t";
        else if (c == ' ' && i == 0) out += "\\s";
        else out += c;
    }
    return out;
}

// One argument of Exec: in double quotes, with the reserved characters
// escaped and "%" doubled so it is never taken for a field code.
std::string quoteArgument(std::string_view arg) {
    std::string out = "\"";
    for (char c : arg) {
        if (c == '"' || c == '`' || c == '$' || c == '\\') out += '\\';
        if (c == '%') out += '%';
        out += c;
    }
    return out + "\"";
}

bool isExecutableFile(const std::string& path) {
    struct stat st{};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && (st.st_mode & 0111);
}

std::string fileUrl(std::string_view path) {
    static const char* hex = "0123456789ABCDEF";
    std::string out = "file://";
    for (unsigned char c : path) {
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

}  // namespace

std::string desktopFilePathFor(std::string_view linkPath) {
    std::string path(linkPath);
    if (path.size() >= 4 && base::utf8::equalsNoCase(std::string_view(path).substr(path.size() - 4), ".lnk"))
        path.resize(path.size() - 4);
    return path + ".desktop";
}

std::vector<std::string> splitArguments(std::string_view text) {
    std::vector<std::string> args;
    std::string current;
    bool inQuotes = false;
    int quoteRun = 0;
    for (const char c : text) {
        if (c == '"') {
            if (++quoteRun == 3) {
                quoteRun = 0;
                current += '"';
            }
            continue;
        }
        if (quoteRun == 1) inQuotes = !inQuotes;
        quoteRun = 0;
        if (!inQuotes && (c == ' ' || c == '\t')) {
            if (!current.empty()) args.push_back(std::move(current));
            current.clear();
        } else {
            current += c;
        }
    }
    if (!current.empty()) args.push_back(std::move(current));
    return args;
}

std::string desktopEntryText(const ShortcutSpec& s) {
    const std::string name = base::pathrules::fileNameOf(desktopFilePathFor(s.linkPath));
    std::string text = "[Desktop Entry]\n";
    text += "Name=" + escapeValue(name.substr(0, name.size() - 8)) + "\n";
    if (!s.description.empty()) text += "Comment=" + escapeValue(s.description) + "\n";
    if (isExecutableFile(s.target)) {
        std::string exec = quoteArgument(s.target);
        for (const std::string& arg : splitArguments(s.arguments)) exec += " " + quoteArgument(arg);
        text += "Type=Application\nExec=" + escapeValue(exec) + "\n";
        if (!s.workingFolder.empty()) text += "Path=" + escapeValue(s.workingFolder) + "\n";
        text += "Terminal=false\n";
    } else {
        text += "Type=Link\nURL=" + escapeValue(fileUrl(s.target)) + "\n";
    }
    if (!s.iconFile.empty()) text += "Icon=" + escapeValue(s.iconFile) + "\n";
    return text;
}

std::string writeDesktopEntry(const ShortcutSpec& shortcut, unsigned mode) {
    const std::string path = desktopFilePathFor(shortcut.linkPath);
    base::posixio::writeFileAtomic(path, desktopEntryText(shortcut));
    if (::chmod(path.c_str(), mode) != 0) throw base::IoError(path, base::posixio::errnoText(errno));
    return path;
}

}  // namespace setup
