/*
 * Gathers the home folder, the XDG folders, the temporary folder, the user folders and the full
 * name. fromProcess reads them from the account database and the process environment. forHome
 * derives them from a home path alone. Both finish with fillUserFolders, which reads home and
 * xdgConfigHome, so those must be set first.
 */
#include "setup/core/environment.h"

#include "base/pathrules.h"
#include "setup/core/setupfolder.h"

#include <cstdlib>
#include <fstream>
#include <pwd.h>
#include <unistd.h>

namespace setup {
namespace {

std::string envOr(const char* name, const std::string& fallback) {
    const char* v = std::getenv(name);
    // An empty variable counts as unset, and a trailing slash is removed.
    return v && *v ? base::pathrules::withoutTrailingSlash(v) : fallback;
}

// One line of user-dirs.dirs: XDG_DESKTOP_DIR="$HOME/Desktop".
std::string userDir(const std::string& configHome, const std::string& home, const std::string& key,
                    const std::string& fallback) {
    std::ifstream in(base::pathrules::join(configHome, "user-dirs.dirs"));
    std::string line;
    while (std::getline(in, line)) {
        // The line must begin with exactly KEY=, so indented or commented lines never match.
        if (line.rfind(key + "=", 0) != 0) continue;
        std::string v = line.substr(key.size() + 1);
        if (v.size() >= 2 && v.front() == '"' && v.back() == '"') v = v.substr(1, v.size() - 2);
        // With home /home/a, "$HOME/Desktop" becomes /home/a/Desktop. Relative values and forms
        // like ${HOME} fail the leading-slash test, and the search moves on to later lines. A
        // missing file gives the fallback.
        if (v.rfind("$HOME", 0) == 0) v = home + v.substr(5);
        if (v.empty() || v.front() != '/') continue;
        return base::pathrules::withoutTrailingSlash(v);
    }
    return fallback;
}

void fillUserFolders(SetupEnvironment& env) {
    auto j = [&](const char* rel) { return base::pathrules::join(env.home, rel); };
    env.desktopFolder = userDir(env.xdgConfigHome, env.home, "XDG_DESKTOP_DIR", j("Desktop"));
    env.documentsFolder = userDir(env.xdgConfigHome, env.home, "XDG_DOCUMENTS_DIR", j("Documents"));
    env.templatesFolder = userDir(env.xdgConfigHome, env.home, "XDG_TEMPLATES_DIR", j("Templates"));
}

}  // namespace

SetupEnvironment SetupEnvironment::fromProcess() {
    SetupEnvironment env;
    env.isRoot = ::geteuid() == 0;
    // Without root, the real user's account is used, not the effective one.
    const struct passwd* pw = ::getpwuid(env.isRoot ? ::geteuid() : ::getuid());
    std::string pwHome = pw && pw->pw_dir ? pw->pw_dir : "/";
    if (pw && pw->pw_gecos) {
        std::string gecos = pw->pw_gecos;
        // Only the first comma-separated GECOS field is kept; with no comma the whole field is
        // kept.
        env.userFullName = gecos.substr(0, gecos.find(','));
    }
    // Run as root (through sudo, say), an inherited HOME or XDG folder is the
    // invoking user's: root's own folders come from its account.
    auto fromEnvironment = [&](const char* name, const std::string& fallback) {
        return env.isRoot ? fallback : envOr(name, fallback);
    };
    env.home = fromEnvironment("HOME", pwHome);
    env.xdgConfigHome = fromEnvironment("XDG_CONFIG_HOME", base::pathrules::join(env.home, ".config"));
    env.xdgDataHome = fromEnvironment("XDG_DATA_HOME", base::pathrules::join(env.home, ".local/share"));
    env.tempFolder = temporaryFolder();
    fillUserFolders(env);
    return env;
}

SetupEnvironment SetupEnvironment::forHome(const std::string& home, bool isRoot) {
    SetupEnvironment env;
    env.isRoot = isRoot;
    env.home = home;
    env.xdgConfigHome = base::pathrules::join(home, ".config");
    env.xdgDataHome = base::pathrules::join(home, ".local/share");
    // Keeps the temporary folder and the system registry inside home instead of taking the
    // process's or /var/lib's.
    env.tempFolder = base::pathrules::join(home, "tmp");
    env.systemRegistryFolder = base::pathrules::join(home, "system-registry");
    fillUserFolders(env);
    return env;
}

}  // namespace setup
