/*
 * Finds programs along a PATH-style search and starts them detached through a double fork. The
 * parent forks a middle child that calls setsid, forks the grandchild and exits at once; the
 * parent reaps it and then waits on a close-on-exec pipe. A successful execve in the grandchild
 * closes its end, so the parent reads end of file; any failure arrives instead as a Failure record
 * and becomes a StartError. findConsole and inConsole pick a terminal program and put its run
 * option before an argument list.
 */
#include "base/process.h"

#include "base/posixio.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <linux/close_range.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace base::process {
namespace {

bool isExecutableFile(const std::string& path) {
    struct stat st{};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

// What the started side reports back through the pipe before it gives up.
struct Failure {
    // 2 also covers a fork of the grandchild that fails in the middle child.
    int stage;  // 1: entering the working folder, 2: exec
    int error;
};

// Runs in the grandchild, after fork: only async-signal-safe calls.
[[noreturn]] void execInChild(const char* program, char* const* argv, const char* folder, int reportFd) {
    Failure failure{0, 0};
    if (folder && ::chdir(folder) != 0) {
        failure = {1, errno};
    } else {
        const int devNull = ::open("/dev/null", O_RDONLY);
        // When stdin was closed, open returns 0 and /dev/null is already in place, so no dup2 is
        // needed.
        if (devNull >= 0 && devNull != 0) {
            ::dup2(devNull, 0);
            ::close(devNull);
        }
        sigset_t none;
        // The signal mask and ignored signals survive execve, so they are reset to give the
        // program a plain start.
        sigemptyset(&none);
        ::sigprocmask(SIG_SETMASK, &none, nullptr);
        ::signal(SIGPIPE, SIG_DFL);
        // Everything above the standard three closes on exec (the report pipe
        // already does, so a successful exec shows as end of file).
        ::syscall(SYS_close_range, 3u, ~0u, CLOSE_RANGE_CLOEXEC);
        ::execve(program, argv, environ);
        // Reached only when execve failed.
        failure = {2, errno};
    }
    [[maybe_unused]] const ssize_t n = ::write(reportFd, &failure, sizeof failure);
    ::_exit(127);
}

}  // namespace

std::optional<std::string> findProgram(std::string_view name, std::string_view searchPath) {
    if (name.empty()) return std::nullopt;
    if (name.find('/') != std::string_view::npos) {
        std::string path(name);
        return isExecutableFile(path) ? std::optional(path) : std::nullopt;
    }
    while (true) {
        const size_t colon = searchPath.find(':');
        std::string folder(searchPath.substr(0, colon));
        // An empty PATH entry means the current folder: "/bin::/usr/bin" tries /bin, then . and
        // then /usr/bin.
        if (folder.empty()) folder = ".";
        const std::string candidate = folder + "/" + std::string(name);
        if (isExecutableFile(candidate)) return candidate;
        if (colon == std::string_view::npos) return std::nullopt;
        searchPath.remove_prefix(colon + 1);
    }
}

std::optional<std::string> findProgram(std::string_view name) {
    const char* path = std::getenv("PATH");
    return findProgram(name, path ? path : "/usr/local/bin:/usr/bin:/bin");
}

void startDetached(const std::vector<std::string>& argv, const std::string& workingFolder) {
    if (argv.empty()) throw StartError("", "no program given");
    const auto program = findProgram(argv.front());
    if (!program) throw StartError(argv.front(), "program not found");

    // Everything the child needs is made before fork: after it, only
    // async-signal-safe calls are allowed in a threaded process.
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    const char* folder = workingFolder.empty() ? nullptr : workingFolder.c_str();

    int report[2];
    // O_CLOEXEC on both ends is what turns a successful exec into end of file for the reader.
    if (::pipe2(report, O_CLOEXEC) != 0) throw StartError(argv.front(), posixio::errnoText(errno));
    posixio::UniqueFd readEnd(report[0]), writeEnd(report[1]);

    const pid_t middle = ::fork();
    if (middle < 0) throw StartError(argv.front(), posixio::errnoText(errno));
    if (middle == 0) {
        // The middle child leaves at once; the program, its child, is then
        // adopted by init and reaped there.
        ::setsid();
        const pid_t grandchild = ::fork();
        if (grandchild == 0) execInChild(program->c_str(), args.data(), folder, writeEnd.get());
        if (grandchild < 0) {
            const Failure failure{2, errno};
            [[maybe_unused]] const ssize_t n = ::write(writeEnd.get(), &failure, sizeof failure);
        }
        ::_exit(0);
    }
    // The parent's own write end must close, or the read below would never see end of file.
    writeEnd.reset();
    // Reaps the middle child, which exits at once, so it never lingers as a zombie.
    while (::waitpid(middle, nullptr, 0) < 0 && errno == EINTR) {
    }

    Failure failure{0, 0};
    ssize_t got;
    while ((got = ::read(readEnd.get(), &failure, sizeof failure)) < 0 && errno == EINTR) {
    }
    // A full record means the start failed; 0 bytes means the exec went through.
    if (got == ssize_t(sizeof failure)) {
        const std::string reason = posixio::errnoText(failure.error);
        if (failure.stage == 1) throw StartError(argv.front(), "cannot enter " + workingFolder + ": " + reason);
        throw StartError(argv.front(), reason);
    }
}

std::optional<Console> findConsole() {
    struct Known {
        const char* name;
        const char* runOption;
    };
    static const Known known[] = {{"x-terminal-emulator", "-e"}, {"gnome-terminal", "--"},
                                  {"konsole", "-e"},             {"xfce4-terminal", "-x"},
                                  {"xterm", "-e"}};
    auto optionFor = [](std::string_view program) {
        // rfind gives npos for a bare name and npos+1 wraps to 0, so "konsole" and
        // "/usr/bin/konsole" both match; unknown programs get "-e".
        const std::string_view base = program.substr(program.rfind('/') + 1);
        for (const Known& k : known)
            if (base == k.name) return std::string(k.runOption);
        return std::string("-e");
    };
    if (const char* chosen = std::getenv("TERMINAL"); chosen && *chosen)
        if (auto path = findProgram(chosen)) return Console{*path, optionFor(*path)};
    for (const Known& k : known)
        if (auto path = findProgram(k.name)) return Console{*path, k.runOption};
    return std::nullopt;
}

std::vector<std::string> inConsole(const Console& console, const std::vector<std::string>& argv) {
    // With program /usr/bin/xterm and argv {"vim", "a"}, the result is {"/usr/bin/xterm", "-e",
    // "vim", "a"}.
    std::vector<std::string> out{console.program, console.runOption};
    out.insert(out.end(), argv.begin(), argv.end());
    return out;
}

}  // namespace base::process
