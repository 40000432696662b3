/*
 * Gathers facts about this machine for the start-up checks. The architecture comes from uname,
 * administrator means an effective user id of 0, and running programs come from the numeric
 * folders of /proc. internetConnected sends a raw HTTP/1.0 request, directly or through the proxy
 * named in the environment. One deadline is shared by connect, send and receive, and each wait
 * computes the time left from it. The helpers in the anonymous namespace parse process folders and
 * the proxy variable.
 */
#include "setup/core/systemprobe.h"

#include "base/posixio.h"
#include "base/utf8.h"

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <fstream>
#include <netdb.h>
#include <optional>
#include <poll.h>
#include <sys/socket.h>
#include <sys/utsname.h>
#include <unistd.h>

namespace setup {
namespace {

// The text after the last '/', or the whole path when there is none.
std::string filePart(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Gives an empty string when the link cannot be read. readlink adds no terminator, so the returned
// byte count sets the length.
std::string readLink(const std::string& path) {
    char buf[4096];
    const ssize_t n = ::readlink(path.c_str(), buf, sizeof buf);
    return n > 0 ? std::string(buf, size_t(n)) : std::string();
}

// Tries the exe link first, then argv[0] from cmdline, then comm, so a process whose exe link is
// unreadable can still yield a name.
std::string programNameOf(const std::string& procFolder) {
    std::string exe = readLink(procFolder + "/exe");
    // A program replaced since it started shows " (deleted)" after its path.
    const std::string deleted = " (deleted)";
    // The suffix is stripped only when something is left before it.
    if (exe.size() > deleted.size() && exe.compare(exe.size() - deleted.size(), deleted.size(), deleted) == 0)
        exe.resize(exe.size() - deleted.size());
    if (!exe.empty()) return filePart(exe);
    std::ifstream cmdline(procFolder + "/cmdline", std::ios::binary);
    std::string argv0;
    // cmdline holds NUL-separated arguments, so reading up to the first NUL gives argv[0].
    std::getline(cmdline, argv0, '\0');
    if (!argv0.empty()) return filePart(argv0);
    std::ifstream comm(procFolder + "/comm");
    std::string name;
    // comm holds the kernel's short name followed by a newline, which getline drops.
    std::getline(comm, name);
    return name;
}

using Clock = std::chrono::steady_clock;

// Milliseconds left until the deadline, clamped to 0 once it has passed, so poll is never given a
// negative (infinite) timeout.
int remainingMs(Clock::time_point deadline) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left > 0 ? int(left) : 0;
}

// A TCP connection to host:port that is up before the deadline, or -1.
int connectBefore(const std::string& host, const std::string& port, Clock::time_point deadline) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    // AF_UNSPEC lets both IPv4 and IPv6 addresses be tried, in the order getaddrinfo returns them.
    if (::getaddrinfo(host.c_str(), port.c_str(), &hints, &found) != 0) return -1;
    int connected = -1;
    // Stops at the first connected socket, at the end of the list, or when the deadline has
    // passed.
    for (addrinfo* a = found; a && connected < 0 && remainingMs(deadline) > 0; a = a->ai_next) {
        // The socket is non-blocking so that connect returns at once and the wait is bounded by
        // poll.
        const int fd = ::socket(a->ai_family, a->ai_socktype | SOCK_CLOEXEC | SOCK_NONBLOCK, a->ai_protocol);
        if (fd < 0) continue;
        // EINPROGRESS means the connection is under way; any other failure moves on to the next
        // address.
        if (::connect(fd, a->ai_addr, a->ai_addrlen) != 0 && errno != EINPROGRESS) {
            ::close(fd);
            continue;
        }
        pollfd p{fd, POLLOUT, 0};
        int error = 0;
        socklen_t len = sizeof error;
        // The socket must become writable within the time left and report no pending SO_ERROR; a
        // refused connection shows up as a non-zero SO_ERROR.
        if (::poll(&p, 1, remainingMs(deadline)) == 1 && ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &len) == 0 &&
            error == 0) {
            connected = fd;
        } else {
            ::close(fd);
        }
    }
    ::freeaddrinfo(found);
    // The caller owns the returned descriptor.
    return connected;
}

struct HostPort {
    std::string host, port;
};

// "http://user@proxy.example:3128/" -> proxy.example, 3128.
std::optional<HostPort> proxyFromEnvironment() {
    // The lower-case variable wins; the upper-case one is read only when the lower-case one is
    // unset or empty.
    const char* raw = std::getenv("http_proxy");
    if (!raw || !*raw) raw = std::getenv("HTTP_PROXY");
    if (!raw || !*raw) return std::nullopt;
    std::string text = raw;
    if (auto scheme = text.find("://"); scheme != std::string::npos) text = text.substr(scheme + 3);
    text = text.substr(0, text.find('/'));
    if (auto at = text.rfind('@'); at != std::string::npos) text = text.substr(at + 1);
    HostPort hp{text, "80"};
    // The port is split at the last ':' unless a ']' follows it. So "[::1]:8080" gives host
    // "[::1]" and port "8080", while a bare "[::1]" keeps port 80.
    if (auto colon = text.rfind(':'); colon != std::string::npos && text.find(']', colon) == std::string::npos) {
        hp.host = text.substr(0, colon);
        hp.port = text.substr(colon + 1);
    }
    // Brackets around an IPv6 host are removed before the host is passed to getaddrinfo.
    if (hp.host.size() > 2 && hp.host.front() == '[' && hp.host.back() == ']')
        hp.host = hp.host.substr(1, hp.host.size() - 2);
    // A value such as ":3128" leaves no host, and then no proxy is used.
    if (hp.host.empty()) return std::nullopt;
    return hp;
}

}  // namespace

// Only entries whose names are all digits are process folders, and a process that gives no name is
// left out.
std::vector<std::string> runningProgramNames() {
    std::vector<std::string> names;
    DIR* proc = ::opendir("/proc");
    if (!proc) return names;
    while (const dirent* e = ::readdir(proc)) {
        const std::string pid = e->d_name;
        if (pid.empty() || pid.find_first_not_of("0123456789") != std::string::npos) continue;
        std::string name = programNameOf("/proc/" + pid);
        if (!name.empty()) names.push_back(std::move(name));
    }
    ::closedir(proc);
    return names;
}

LocalSystemProbe::LocalSystemProbe(const RegistryStore& registry, WebPage page, int timeoutMs)
    : registry_(registry), page_(std::move(page)), timeoutMs_(timeoutMs) {}

// A uname failure counts as not 64-bit, and only the two machine names listed count as 64-bit.
bool LocalSystemProbe::is64Bit() const {
    utsname u{};
    if (::uname(&u) != 0) return false;
    const std::string machine = u.machine;
    return machine == "x86_64" || machine == "aarch64";
}

bool LocalSystemProbe::isUserAdmin() const { return ::geteuid() == 0; }

// Upper-cases the file part of the wanted name and each running name before comparing, so
// "/usr/bin/Foo" matches a running "foo".
bool LocalSystemProbe::processIsRunning(const std::string& name) const {
    const std::string wanted = base::utf8::toUpper(filePart(name));
    for (const std::string& running : runningProgramNames())
        if (base::utf8::toUpper(running) == wanted) return true;
    return false;
}

bool LocalSystemProbe::internetConnected() {
    // One deadline covers connecting, sending and receiving.
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs_);
    const auto proxy = proxyFromEnvironment();
    // With a proxy set, the connection goes to the proxy; otherwise it goes straight to the page's
    // host.
    const int fd = proxy ? connectBefore(proxy->host, proxy->port, deadline)
                         : connectBefore(page_.host, page_.port, deadline);
    if (fd < 0) return false;
    base::posixio::UniqueFd owned(fd);
    const std::string target =
        proxy ? "http://" + page_.host + (page_.port == "80" ? "" : ":" + page_.port) + page_.path : page_.path;
    // HTTP/1.0 with Connection: close asks the server to end the connection after one answer.
    const std::string request = "GET " + target + " HTTP/1.0\r\nHost: " + page_.host +
                                "\r\nUser-Agent: Setup\r\nConnection: close\r\n\r\n";
    size_t sent = 0;
    while (sent < request.size()) {
        pollfd p{fd, POLLOUT, 0};
        if (::poll(&p, 1, remainingMs(deadline)) != 1) return false;
        // MSG_NOSIGNAL keeps a closed peer from raising SIGPIPE, and the loop continues after a
        // partial send.
        const ssize_t n = ::send(fd, request.data() + sent, request.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) return false;
        sent += size_t(n);
    }
    // Any HTTP answer means the page was reached.
    std::string answer;
    // Reads until at least five bytes have arrived, enough to check the status line's "HTTP/"
    // prefix.
    while (answer.size() < 5) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, remainingMs(deadline)) != 1) return false;
        char buf[64];
        const ssize_t n = ::recv(fd, buf, sizeof buf, 0);
        if (n <= 0) return false;
        answer.append(buf, size_t(n));
    }
    return answer.compare(0, 5, "HTTP/") == 0;
}

}  // namespace setup
