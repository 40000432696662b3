/*
 * Builds and writes freedesktop launchers for shortcuts. desktopFilePathFor derives the launcher's
 * path, and splitArguments turns the argument text into argv items. desktopEntryText assembles a
 * single main group through base::desktopentry. writeDesktopEntry writes that text atomically,
 * then sets the file mode.
 */
#include "setup/core/desktopentry.h"

#include "base/desktopentry.h"
#include "base/pathrules.h"
#include "base/posixio.h"
#include "base/utf8.h"

#include <cerrno>
#include <sys/stat.h>

namespace setup {
namespace {

namespace de = base::desktopentry;

bool isExecutableFile(const std::string& path) {
    struct stat st{};
    // Any execute bit (owner, group or other) on a regular file counts. stat follows symlinks, so
    // a link to an executable also yields an Application entry.
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && (st.st_mode & 0111);
}

}  // namespace

std::string desktopFilePathFor(std::string_view linkPath) {
    std::string path(linkPath);
    // For example, "Foo.LNK" becomes "Foo.desktop", and "Foo" without the suffix also becomes
    // "Foo.desktop".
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
            // quoteRun counts consecutive quotes. A run of three emits one literal quote. A run of
            // one toggles grouping when the next non-quote character arrives, and a run of two
            // toggles nothing. Thus x"""y gives x"y, and "a b" gives one argument, a b.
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
    de::Group g;
    // The file name always ends in ".desktop", so cutting 8 characters leaves the base name.
    g.entries.emplace_back("Name", name.substr(0, name.size() - 8));
    if (!s.description.empty()) g.entries.emplace_back("Comment", s.description);
    if (isExecutableFile(s.target)) {
        std::vector<std::string> argv{s.target};
        for (std::string& arg : splitArguments(s.arguments)) argv.push_back(std::move(arg));
        g.entries.emplace_back("Type", "Application");
        g.entries.emplace_back("Exec", de::execLine(argv));
        if (!s.workingFolder.empty()) g.entries.emplace_back("Path", s.workingFolder);
        g.entries.emplace_back("Terminal", "false");
    } else {
        g.entries.emplace_back("Type", "Link");
        g.entries.emplace_back("URL", de::fileUrl(s.target));
    }
    if (!s.iconFile.empty()) g.entries.emplace_back("Icon", s.iconFile);
    return de::writeGroup(de::kMainGroup, g);
}

std::string writeDesktopEntry(const ShortcutSpec& shortcut, unsigned mode) {
    const std::string path = desktopFilePathFor(shortcut.linkPath);
    base::posixio::writeFileAtomic(path, desktopEntryText(shortcut));
    // chmod runs after the write, so a chmod failure throws but leaves the new file in place.
    if (::chmod(path.c_str(), mode) != 0) throw base::IoError(path, base::posixio::errnoText(errno));
    return path;
}

}  // namespace setup
