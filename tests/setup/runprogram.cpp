/*
 * Starts a program directly through posix_spawnp, with the caller's environment plus overriding
 * "NAME=value" entries and an optional working folder, then waits for it and turns how it ended
 * into one exit code. It also lists the entries of a folder whose names begin with a given prefix.
 */
#include "tests/setup/runprogram.h"

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <spawn.h>
#include <stdexcept>
#include <sys/wait.h>

extern char** environ;

namespace testsupport {

int runProgram(const std::vector<std::string>& argv, const std::vector<std::string>& extraEnv,
               const std::string& workingFolder) {
    std::vector<std::string> env;
    // An inherited entry is dropped when its text up to and including the first '=' equals an
    // override's, so "PATH=/usr/bin" gives way to "PATH=/opt/bin". An entry with no '=' compares
    // as empty text, and so does an override with no '='.
    for (char** e = environ; *e; ++e) {
        std::string entry = *e;
        bool replaced = false;
        for (const std::string& x : extraEnv)
            if (entry.substr(0, entry.find('=') + 1) == x.substr(0, x.find('=') + 1)) replaced = true;
        if (!replaced) env.push_back(entry);
    }
    env.insert(env.end(), extraEnv.begin(), extraEnv.end());
    std::vector<char*> args, envp;
    // The char pointers point into argv and env, which both outlive the spawn. The const_cast is
    // only there because posix_spawnp takes char* const* arrays.
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    for (const std::string& e : env) envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // With an empty folder no chdir action is added, so the child starts in the caller's current
    // folder.
    if (!workingFolder.empty()) posix_spawn_file_actions_addchdir_np(&actions, workingFolder.c_str());
    pid_t pid = 0;
    // argv.at(0) throws std::out_of_range on an empty argument list. The p variant looks the
    // program up on PATH when the name has no slash.
    int err = posix_spawnp(&pid, argv.at(0).c_str(), &actions, nullptr, args.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (err != 0) throw std::runtime_error("cannot start " + argv[0] + ": " + std::strerror(err));
    int status = 0;
    // waitpid is retried after a signal interrupts it; any other failure throws.
    while (::waitpid(pid, &status, 0) < 0)
        if (errno != EINTR) throw std::runtime_error("waitpid failed");
    // A child killed by a signal maps to 128 plus the signal number, for example SIGKILL 9 gives
    // 137.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

std::vector<std::string> entriesStartingWith(const std::string& folder, const std::string& prefix) {
    std::vector<std::string> out;
    // A folder that cannot be opened yields an empty list, not an error. An empty prefix matches
    // every entry, including "." and "..".
    if (DIR* d = ::opendir(folder.c_str())) {
        while (const dirent* e = ::readdir(d))
            if (std::string(e->d_name).rfind(prefix, 0) == 0) out.push_back(e->d_name);
        ::closedir(d);
    }
    return out;
}

}  // namespace testsupport
