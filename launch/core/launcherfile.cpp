/*
 * Reads and writes shortcut files. readLauncherFile loads the bytes and picks a parser by
 * extension, and each parser fills a LauncherFile and refuses entries that could not be started.
 * launcherText writes a LauncherFile back as a desktop group. applicationLauncher and linkLauncher
 * build one from an argument list or a path for launcherText to serialise. Parse errors get the
 * file path prefixed once, in readLauncherFile.
 */
#include "launch/core/launcherfile.h"

#include "base/desktopentry.h"
#include "base/errors.h"
#include "base/inifile.h"
#include "base/pathrules.h"
#include "base/posixio.h"
#include "base/utf8.h"

namespace launch {

namespace de = base::desktopentry;

LauncherFile parseDesktopLauncher(std::string_view text) {
    const auto group = de::readGroup(text, de::kMainGroup);
    // Only the main group is read; any other groups in the text are ignored.
    if (!group) throw LauncherError("not a launcher file (no [Desktop Entry] group)");
    LauncherFile out;
    out.name = group->value("Name");
    out.icon = group->value("Icon");
    const std::string type = group->value("Type");
    if (type == "Application") {
        out.type = LauncherType::Application;
        out.exec = group->value("Exec");
        out.workingFolder = group->value("Path");
        // Only the exact value "true" counts; "True", "1" or a missing key all give false.
        out.terminal = group->value("Terminal") == "true";
        if (out.exec.empty()) throw LauncherError("the launcher names no program (Exec)");
    } else if (type == "Link") {
        out.type = LauncherType::Link;
        out.url = group->value("URL");
        if (out.url.empty()) throw LauncherError("the launcher names no address (URL)");
    } else {
        // A missing Type arrives here as an empty string, so it is refused with "type ''".
        throw LauncherError("a launcher of type '" + type + "' cannot be started");
    }
    return out;
}

LauncherFile parseUrlShortcut(std::string_view text) {
    base::IniFile ini;
    ini.parse(text);
    LauncherFile out;
    out.type = LauncherType::Link;
    // A missing section or key yields the empty default, which the check below turns into an
    // error; Name stays empty for these files.
    out.url = ini.readString("InternetShortcut", "URL", "");
    out.icon = ini.readString("InternetShortcut", "IconFile", "");
    if (out.url.empty()) throw LauncherError("the shortcut names no address (URL)");
    return out;
}

LauncherFile readLauncherFile(const std::string& path) {
    std::string text;
    {
        const auto fd = base::posixio::openRegularForRead(path);
        // The loop appends until readFull returns 0, and the block ends the descriptor's lifetime
        // before any parsing starts.
        char buf[16384];
        while (const size_t n = base::posixio::readFull(fd.get(), buf, sizeof buf, path)) text.append(buf, n);
    }
    try {
        const std::string ext = base::pathrules::extensionOf(path);
        if (base::utf8::equalsNoCase(ext, ".url")) return parseUrlShortcut(text);
        return parseDesktopLauncher(text);
    } catch (const LauncherError& e) {
        throw LauncherError(path + ": " + e.what());
    }
}

std::string launcherText(const LauncherFile& l) {
    de::Group g;
    // Keys are written in a fixed order: Type, Name, the type's own keys, then Icon. Empty Path
    // and Icon are left out, while Terminal is always written.
    g.entries.emplace_back("Type", l.type == LauncherType::Application ? "Application" : "Link");
    g.entries.emplace_back("Name", l.name);
    if (l.type == LauncherType::Application) {
        g.entries.emplace_back("Exec", l.exec);
        if (!l.workingFolder.empty()) g.entries.emplace_back("Path", l.workingFolder);
        g.entries.emplace_back("Terminal", l.terminal ? "true" : "false");
    } else {
        g.entries.emplace_back("URL", l.url);
    }
    if (!l.icon.empty()) g.entries.emplace_back("Icon", l.icon);
    return de::writeGroup(de::kMainGroup, g);
}

LauncherFile applicationLauncher(std::string name, const std::vector<std::string>& argv,
                                 std::string workingFolder) {
    LauncherFile l;
    l.type = LauncherType::Application;
    l.name = std::move(name);
    // execLine quotes every argument, so a path holding spaces stays one argument when splitExec
    // reads it back.
    l.exec = de::execLine(argv);
    l.workingFolder = std::move(workingFolder);
    return l;
}

LauncherFile linkLauncher(std::string name, std::string_view targetPath) {
    LauncherFile l;
    l.type = LauncherType::Link;
    l.name = std::move(name);
    // The target path is turned into a file URL, the form shortcutFolder later maps back to a
    // local path.
    l.url = de::fileUrl(targetPath);
    return l;
}

}  // namespace launch
