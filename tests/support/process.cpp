/*
 * Forks a child that runs execvpe, feeds its standard input and drains its output and error in one
 * poll loop, then waits and maps its status to an exit code. Interleaving the write with the reads
 * keeps a child that fills its output pipe before reading all its input from deadlocking against
 * the parent.
 */
#include "tests/support/process.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

extern char** environ;

namespace testsupport {

namespace {

// The current environment with the extra entries added or replacing theirs.
std::vector<std::string> environmentWith(const std::vector<std::string>& extra) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        bool replaced = false;
        for (const std::string& x : extra)
            if (entry.substr(0, entry.find('=') + 1) == x.substr(0, x.find('=') + 1)) replaced = true;
        if (!replaced) env.push_back(entry);
    }
    env.insert(env.end(), extra.begin(), extra.end());
    return env;
}

}  // namespace

RunResult run(const std::vector<std::string>& argv, const std::string& cwd, const std::string& input,
              const std::vector<std::string>& extraEnv) {
    // Everything the child needs is prepared before the fork.
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    const std::vector<std::string> env = environmentWith(extraEnv);
    std::vector<char*> envp;
    for (const auto& e : env) envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);

    int inPipe[2], outPipe[2], errPipe[2];
    // O_CLOEXEC closes the original pipe ends in the child at exec; the copies dup2 puts on 0, 1
    // and 2 do not carry the flag and stay open.
    if (pipe2(inPipe, O_CLOEXEC) || pipe2(outPipe, O_CLOEXEC) || pipe2(errPipe, O_CLOEXEC)) return {};
    pid_t pid = fork();
    if (pid == 0) {
        dup2(inPipe[0], 0);
        dup2(outPipe[1], 1);
        dup2(errPipe[1], 2);
        // 126 means a folder that cannot be entered and 127 a program that cannot be started, as
        // shells report them.
        if (!cwd.empty() && chdir(cwd.c_str()) != 0) _exit(126);
        execvpe(args[0], args.data(), envp.data());
        _exit(127);
    }
    close(inPipe[0]);
    close(outPipe[1]);
    close(errPipe[1]);
    RunResult r;
    size_t written = 0;
    int inFd = inPipe[1];
    // With no input the write end is closed at once, so the child sees end of file on its first
    // read.
    if (input.empty()) {
        close(inFd);
        inFd = -1;
    }
    bool outOpen = true, errOpen = true;
    char buf[65536];
    while (outOpen || errOpen) {
        pollfd fds[3];
        int n = 0;
        if (outOpen) fds[n++] = {outPipe[0], POLLIN, 0};
        if (errOpen) fds[n++] = {errPipe[0], POLLIN, 0};
        if (inFd >= 0) fds[n++] = {inFd, POLLOUT, 0};
        if (poll(fds, nfds_t(n), -1) < 0 && errno != EINTR) break;
        for (int i = 0; i < n; ++i) {
            if (!fds[i].revents) continue;
            if (fds[i].fd == inFd) {
                ssize_t w = write(inFd, input.data() + written, input.size() - written);
                if (w > 0) written += size_t(w);
                if (w < 0 || written == input.size()) {
                    close(inFd);
                    inFd = -1;
                }
                continue;
            }
            ssize_t k = read(fds[i].fd, buf, sizeof buf);
            // End of file or an error marks that stream closed; the loop ends only once both
            // output and error are closed.
            if (k <= 0) {
                if (fds[i].fd == outPipe[0]) outOpen = false;
                else errOpen = false;
            } else {
                (fds[i].fd == outPipe[0] ? r.out : r.err).append(buf, size_t(k));
            }
        }
    }
    if (inFd >= 0) close(inFd);
    close(outPipe[0]);
    close(errPipe[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    // For example, a child killed by signal 9 gives 137; any other status gives -1.
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : WIFSIGNALED(status) ? 128 + WTERMSIG(status) : -1;
    return r;
}

bool havePeer(const std::string& program) {
    return run({"sh", "-c", "command -v \"$0\" >/dev/null", program}).exitCode == 0;
}

}  // namespace testsupport
