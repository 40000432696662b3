/*
 * Starts other programs from argument lists. runAndWait and runTool go through spawnAndWait, which
 * resolves argv[0] with base::process::findProgram, spawns it with posix_spawn and waits for it.
 * start hands argv to base::process::startDetached, and open passes xdg-open plus the target to
 * start. is64BitSystem reads the machine name from uname.
 */
#include "setup/core/commandstarter.h"

#include "base/process.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <sys/utsname.h>
#include <sys/wait.h>

extern char** environ;

namespace setup {
namespace {

// Runs the program to its end; stdin from /dev/null, and with `quiet` its
// output too. -1 when it could not be started.
int spawnAndWait(const std::vector<std::string>& argv, const std::string& folder, bool quiet) {
    if (argv.empty()) return -1;
    const auto program = base::process::findProgram(argv.front());
    if (!program) return -1;
    std::vector<char*> args;
    // posix_spawn wants char* pointers, so the pointers point into the caller's strings, which
    // stay alive for the whole call; the trailing nullptr ends the list as posix_spawn requires.
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    if (quiet) {
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        // File actions run in order, so fd 1 must already be /dev/null when it is duplicated onto
        // fd 2; both outputs then vanish.
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
    }
    // An empty folder keeps the caller's working directory; addchdir_np is a non-portable
    // extension.
    if (!folder.empty()) posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    pid_t pid = -1;
    const int rc = ::posix_spawn(&pid, program->c_str(), &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) return -1;
    int status = 0;
    // waitpid is retried when a signal interrupts it, and any other error counts as failure. The
    // raw wait status is never negative, so a >= 0 test only shows that the program started and
    // was waited for, not its exit code.
    while (::waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) return -1;
    }
    return status;
}

}  // namespace

bool SystemCommandStarter::runAndWait(const std::vector<std::string>& argv, const std::string& folder) {
    return spawnAndWait(argv, folder, false) >= 0;
}

bool SystemCommandStarter::start(const std::vector<std::string>& argv, const std::string& folder) {
    try {
        base::process::startDetached(argv, folder);
        return true;
    } catch (const base::process::StartError&) {
        return false;
    }
}

bool SystemCommandStarter::open(const std::string& target) { return start({"xdg-open", target}, ""); }

// The result is dropped: a tool findProgram cannot find yields -1 and nothing else happens.
void SystemCommandStarter::runTool(const std::vector<std::string>& argv) { spawnAndWait(argv, "", true); }

bool is64BitSystem() {
    struct utsname u{};
    if (::uname(&u) != 0) return false;
    // A failing uname, and any other machine name, gives false.
    return std::strcmp(u.machine, "x86_64") == 0 || std::strcmp(u.machine, "aarch64") == 0;
}

}  // namespace setup
