#include "app/core/startup.h"

#include "base/fileattr.h"
#include "base/pathrules.h"
#include "base/utf8.h"

#include <sys/stat.h>
#include <unistd.h>

namespace app {

std::optional<std::string> CommandLine::value(const std::string& name) const {
    // Only these names make a pair: "/home/u=x" stays an ordinary argument.
    if (!base::utf8::equalsNoCase(name, "ini") && !base::utf8::equalsNoCase(name, "links") &&
        !base::utf8::equalsNoCase(name, "ext"))
        return std::nullopt;
    for (const std::string& arg : args_) {
        if (arg.size() < 2 || arg[0] != '/') continue;
        const size_t eq = arg.find('=');
        if (eq == std::string::npos) continue;
        if (!base::utf8::equalsNoCase(std::string_view(arg).substr(1, eq - 1), name)) continue;
        std::string v = arg.substr(eq + 1);
        if (v.empty()) return std::nullopt;
        return v;
    }
    return std::nullopt;
}

bool ReadOnlyProbe::executableReadOnly(const std::string& exePath) const {
    if (base::fileattr::isReadOnly(exePath, true)) return true;
    // A folder the user cannot write behaves like read-only media: otherwise
    // every save into it would fail silently.
    const std::string folder = base::pathrules::parentOf(exePath);
    return ::access(folder.c_str(), W_OK) != 0;
}

bool ReadOnlyProbe::settingsFileReadOnly(const std::string& path) const {
    struct stat st{};
    if (::stat(path.c_str(), &st) != 0) return false;
    return base::fileattr::isReadOnly(path, false);
}

Locations locate(const std::string& executablePath, const CommandLine& cmd, const ReadOnlyProbe& probe) {
    Locations loc;
    loc.executablePath = executablePath;
    loc.executablePathLower = base::utf8::toLower(executablePath);
    loc.dataRoot = base::pathrules::parentOf(executablePath);

    const auto ini = cmd.value("ini");
    const auto links = cmd.value("links");
    const auto ext = cmd.value("ext");
    loc.iniGiven = ini.has_value();
    loc.linksGiven = links.has_value();

    // The "/ini" folder is used as given: no separator is removed or added.
    loc.settingsFile = ini ? *ini + "/Orvo.ini" : base::pathrules::changeExtension(executablePath, ".ini");
    loc.linksRoot = links ? *links : loc.dataRoot;
    loc.linksFolder = base::pathrules::join(base::pathrules::withoutTrailingSlash(loc.linksRoot), "links");
    loc.foldersFolder = base::pathrules::join(loc.dataRoot, "folders");
    if (ext) loc.fileMask = *ext;

    loc.readOnlyAttributeSeen =
        probe.executableReadOnly(executablePath) || probe.settingsFileReadOnly(loc.settingsFile);
    loc.readOnlyMode = loc.readOnlyAttributeSeen && !(loc.iniGiven && loc.linksGiven);
    return loc;
}

}  // namespace app
