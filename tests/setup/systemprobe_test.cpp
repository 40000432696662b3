// This machine's facts as the start-up checks read them: running programs
// from /proc, root as administrator, and the connection test against a web
// server on this machine.
#include "setup/core/systemprobe.h"

#include "setup/core/environment.h"
#include "setup/core/registrystore.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

using testsupport::TempDir;

// Listens on a free port of 127.0.0.1 and serves one connection with `answer`
// after reading the request; with nothing to answer it only keeps the
// connection open for a while.
class OneShotServer {
public:
    // The address is zeroed except family and loopback, so the port is 0 and bind takes a free
    // one; getsockname then reads the chosen port back into `a`, with `len` as its in/out size.
    explicit OneShotServer(std::string answer) {
        fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof a;
        ::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
        ::listen(fd_, 1);
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len);
        port = std::to_string(ntohs(a.sin_port));
        // The lambda copies `answer`, so the constructor's argument need not outlive it. The
        // thread accepts at most one client, and `request` is complete before any answer is sent.
        thread_ = std::thread([this, answer] {
            const int c = ::accept(fd_, nullptr, nullptr);
            if (c < 0) return;
            char buf[1024];
            // Reads in 1024-byte pieces until the blank line that ends the headers appears. A peer
            // that closes or fails makes recv return 0 or less and ends the loop early.
            while (request.find("\r\n\r\n") == std::string::npos) {
                const ssize_t n = ::recv(c, buf, sizeof buf, 0);
                if (n <= 0) break;
                request.append(buf, size_t(n));
            }
            // With no answer the connection is held for 800 ms, longer than the 300 ms timeout the
            // silent case uses, so only the probe's own timeout can end that wait.
            if (answer.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(800));
            else ::send(c, answer.data(), answer.size(), MSG_NOSIGNAL);
            ::close(c);
        });
    }
    // Shutting the listening socket down before join lets an accept that never got a client return
    // below 0, so the thread ends and join cannot hang.
    ~OneShotServer() {
        ::shutdown(fd_, SHUT_RDWR);
        thread_.join();
        ::close(fd_);
    }
    std::string port, request;

private:
    int fd_ = -1;
    std::thread thread_;
};

// The facts alone: starting programs is the window's part.
class Facts : public setup::LocalSystemProbe {
public:
    using LocalSystemProbe::LocalSystemProbe;
    // These three do nothing, so a probe built for these tests never starts a program, waits or
    // sleeps.
    void runAndWait(const std::vector<std::string>&) override {}
    void openWithShell(const std::string&, const std::string&) override {}
    void pause(int) override {}
};

class SystemProbeTest : public ::testing::Test {
protected:
    TempDir dir;
    setup::SetupEnvironment env = setup::SetupEnvironment::forHome(dir.mkdir("home"));
    setup::RegistryStore store{env};

    // Each call builds a fresh probe for host, port and path "/check"; the 3000 ms default is far
    // longer than any local answer takes.
    bool connected(const std::string& port, const std::string& host = "127.0.0.1", int timeoutMs = 3000) {
        Facts probe(store, {host, port, "/check"}, timeoutMs);
        return probe.internetConnected();
    }
};

// A 404 still counts as connected. rfind(..., 0) == 0 is a starts-with test: the request must open
// with an HTTP/1.0 GET line and a Host header naming the host.
TEST_F(SystemProbeTest, AnyHttpAnswerMeansConnected) {
    OneShotServer server("HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\n\r\n");
    EXPECT_TRUE(connected(server.port));
    EXPECT_EQ(server.request.rfind("GET /check HTTP/1.0\r\nHost: 127.0.0.1\r\n", 0), 0u) << server.request;
    EXPECT_NE(server.request.find("User-Agent: Setup\r\n"), std::string::npos);
}

// Three ways to fail: an answer that does not start like HTTP, no answer within the timeout, and a
// port with nothing listening.
TEST_F(SystemProbeTest, NoAnswerOrAnotherProtocolIsNotConnected) {
    {
        OneShotServer closes("SSH-2.0-OpenSSH\r\n");
        EXPECT_FALSE(connected(closes.port));
    }
    {
        OneShotServer silent("");
        const auto start = std::chrono::steady_clock::now();
        EXPECT_FALSE(connected(silent.port, "127.0.0.1", 300));
        // 750 ms is below the server's 800 ms hold, so passing shows the probe gave up after its
        // 300 ms timeout and did not wait for the server to close.
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(750)) << "the timeout holds";
    }
    // The port outlives its server. The same port first answered true, so the later false comes
    // from the closed port alone.
    std::string freePort;
    {
        OneShotServer gone("HTTP/1.0 200 OK\r\n\r\n");
        freePort = gone.port;
        EXPECT_TRUE(connected(gone.port));
    }
    EXPECT_FALSE(connected(freePort)) << "nothing listens there any more";
}

TEST_F(SystemProbeTest, TheRequestGoesThroughTheProxyWhenOneIsSet) {
    OneShotServer proxy("HTTP/1.0 200 OK\r\n\r\n");
    ::setenv("http_proxy", ("http://user@127.0.0.1:" + proxy.port + "/").c_str(), 1);
    // A .invalid host never resolves, so a true result can only come through the proxy. The
    // variable is unset before the expectations, so a failure cannot leave it set for later tests.
    const bool ok = connected("80", "www.example.invalid");
    ::unsetenv("http_proxy");
    EXPECT_TRUE(ok);
    // Through a proxy the request line carries the absolute URL instead of just the path.
    EXPECT_EQ(proxy.request.rfind("GET http://www.example.invalid/check HTTP/1.0\r\n", 0), 0u) << proxy.request;
}

TEST_F(SystemProbeTest, RunningProgramsByTheirFileName) {
    // A program under a name of its own, started and ended by the test.
    const std::string sleeper = dir.file("orvo-probe-sleeper");
    // A copy of sleep under its own file name makes a process name that nothing else on the
    // machine is likely to have. If execl fails the child leaves with status 127.
    std::filesystem::copy_file("/bin/sleep", sleeper);
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::execl(sleeper.c_str(), sleeper.c_str(), "30", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ASSERT_GT(pid, 0);
    Facts probe(store);
    bool seen = false;
    // Polls up to 100 times at 20 ms, about 2 s in all, because the child may not have reached
    // execl when the first check runs.
    for (int i = 0; i < 100 && !seen; ++i) {
        seen = probe.processIsRunning("orvo-probe-sleeper");
        if (!seen) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    EXPECT_TRUE(seen);
    EXPECT_TRUE(probe.processIsRunning("ORVO-Probe-Sleeper")) << "without regard to case";
    EXPECT_TRUE(probe.processIsRunning("/opt/elsewhere/orvo-probe-sleeper")) << "the file part counts";
    // A prefix of the name does not match; the whole file name has to match.
    EXPECT_FALSE(probe.processIsRunning("orvo-probe"));
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    // waitpid reaps the killed child first, so it is gone from /proc before this check runs.
    EXPECT_FALSE(probe.processIsRunning("orvo-probe-sleeper"));
}

TEST_F(SystemProbeTest, FactsOfThisMachine) {
    Facts probe(store);
    EXPECT_EQ(probe.systemName(), "WinUnknow");
    // Administrator means an effective user id of 0, whoever runs the tests.
    EXPECT_EQ(probe.isUserAdmin(), ::geteuid() == 0);
    // Comparing addresses shows that registry() returns the very store the probe was built with.
    EXPECT_EQ(&probe.registry(), &store);
}

}  // namespace
