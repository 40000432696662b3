/*
 * Works out at start-up where the settings file and the links and folders folders lie, and whether
 * the program runs read-only. locate does this in one pass from the command line, the executable's
 * path, a ReadOnlyProbe whose virtual tests can be replaced, and UserFolders taken from the
 * environment by default. The result is returned as a Locations value.
 */
#include "app/core/startup.h"

#include "base/fileattr.h"
#include "base/pathrules.h"
#include "base/utf8.h"

#include <cstdlib>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace app {

std::optional<std::string> CommandLine::value(const std::string& name) const {
    // Only these names make a pair: "/home/u=x" stays an ordinary argument.
    if (!base::utf8::equalsNoCase(name, "ini") && !base::utf8::equalsNoCase(name, "links") &&
        !base::utf8::equalsNoCase(name, "ext"))
        return std::nullopt;
    for (const std::string& arg : args_) {
        // Only "/name=value" forms count. The name is the text between the slash and the first
        // '=', so "/INI=/tmp/cfg" matches "ini" and yields "/tmp/cfg", while "/=x" has an empty
        // name that never matches.
        if (arg.size() < 2 || arg[0] != '/') continue;
        const size_t eq = arg.find('=');
        if (eq == std::string::npos) continue;
        if (!base::utf8::equalsNoCase(std::string_view(arg).substr(1, eq - 1), name)) continue;
        std::string v = arg.substr(eq + 1);
        // The first matching argument decides even when its value is empty, so "/ini=" followed by
        // "/ini=x" gives no value.
        if (v.empty()) return std::nullopt;
        return v;
    }
    return std::nullopt;
}

bool ReadOnlyProbe::executableReadOnly(const std::string& exePath) const {
    return base::fileattr::isReadOnly(exePath, true);
}

bool ReadOnlyProbe::folderWritable(const std::string& folder) const {
    // A missing folder is made on the first save: its nearest existing parent decides.
    std::string at = folder.empty() ? "." : folder;
    struct stat st{};
    while (::stat(at.c_str(), &st) != 0) {
        const std::string parent = base::pathrules::parentOf(at);
        // An empty parent, or a parent equal to the path (the root), means no ancestor exists, so
        // the folder counts as unwritable.
        if (parent.empty() || parent == at) return false;
        at = parent;
    }
    // The existing ancestor must be a directory, pass access(W_OK), and not be reported read-only
    // by fileattr.
    return S_ISDIR(st.st_mode) && ::access(at.c_str(), W_OK) == 0 && !base::fileattr::isReadOnly(at, true);
}

UserFolders UserFolders::fromEnvironment() {
    auto env = [](const char* name) -> std::string {
        const char* v = std::getenv(name);
        // Only absolute values are taken. Unset, empty or relative variables count as absent and
        // fall back to the defaults below the home folder; a trailing slash is dropped.
        return v && *v == '/' ? base::pathrules::withoutTrailingSlash(v) : std::string();
    };
    std::string home = env("HOME");
    if (home.empty()) {
        const struct passwd* pw = ::getpwuid(::getuid());
        // Without a usable HOME, the password database's home folder is used, and "/" when that
        // fails too.
        home = pw && pw->pw_dir ? pw->pw_dir : "/";
    }
    UserFolders f;
    f.configHome = env("XDG_CONFIG_HOME");
    if (f.configHome.empty()) f.configHome = base::pathrules::join(home, ".config");
    f.dataHome = env("XDG_DATA_HOME");
    if (f.dataHome.empty()) f.dataHome = base::pathrules::join(home, ".local/share");
    return f;
}

bool ReadOnlyProbe::settingsFileReadOnly(const std::string& path) const {
    struct stat st{};
    // A settings file that cannot be stat'ed, usually because it does not exist yet, is never
    // read-only.
    if (::stat(path.c_str(), &st) != 0) return false;
    return base::fileattr::isReadOnly(path, false);
}

Locations locate(const std::string& executablePath, const CommandLine& cmd, const ReadOnlyProbe& probe,
                 const UserFolders& userFolders) {
    Locations loc;
    loc.executablePath = executablePath;
    loc.executablePathLower = base::utf8::toLower(executablePath);
    loc.dataRoot = base::pathrules::parentOf(executablePath);

    const auto ini = cmd.value("ini");
    const auto links = cmd.value("links");
    const auto ext = cmd.value("ext");
    loc.iniGiven = ini.has_value();
    loc.linksGiven = links.has_value();

    const bool executableReadOnly = probe.executableReadOnly(executablePath);
    const bool folderWritable = probe.folderWritable(loc.dataRoot);
    // A folder the user cannot write, the executable itself writable: installed for everyone.
    loc.perUserData = !executableReadOnly && !folderWritable;
    const std::string userConfig = base::pathrules::join(userFolders.configHome, "Orvo");
    const std::string userData = base::pathrules::join(userFolders.dataHome, "Orvo");

    // The "/ini" folder is used as given: no separator is removed or added.
    loc.settingsFile = ini                ? *ini + "/Orvo.ini"
                       : loc.perUserData ? base::pathrules::join(userConfig, "Orvo.ini")
                                         : base::pathrules::changeExtension(executablePath, ".ini");
    loc.linksRoot = links ? *links : loc.perUserData ? userData : loc.dataRoot;
    // The links folder is always "links" below linksRoot, with any trailing slash of the root
    // removed first, so "/d/" and "/d" both give "/d/links".
    loc.linksFolder = base::pathrules::join(base::pathrules::withoutTrailingSlash(loc.linksRoot), "links");
    loc.foldersFolder = base::pathrules::join(loc.perUserData ? userData : loc.dataRoot, "folders");
    if (ext) loc.fileMask = *ext;

    loc.readOnlyAttributeSeen = executableReadOnly || probe.settingsFileReadOnly(loc.settingsFile);
    const bool iniUnwritable = ini && !probe.folderWritable(*ini);
    // Giving both "/ini" and "/links" overrides a read-only attribute, but an "/ini" folder the
    // user cannot write forces read-only mode in every case.
    loc.readOnlyMode = (loc.readOnlyAttributeSeen && !(loc.iniGiven && loc.linksGiven)) || iniUnwritable;
    return loc;
}

}  // namespace app
