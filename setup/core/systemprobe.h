#pragma once
// What the start-up checks learn about the running system, and the programs
// they start: one interface, so that the checks can be tried against any
// system. LocalSystemProbe reads this machine's facts; the window adds the
// ways to start programs that keep it responsive.
#include <string>
#include <vector>

namespace setup {

class RegistryStore;

class SystemProbe {
public:
    virtual ~SystemProbe() = default;

    // The system's name as the script's flags know it ("WinXP", "Win7", ...).
    virtual std::string systemName() const = 0;
    virtual bool is64Bit() const = 0;
    virtual bool isUserAdmin() const = 0;
    // A public web page could be reached.
    virtual bool internetConnected() = 0;
    // A running program's executable name equals `name` (its file part), without regard to case.
    virtual bool processIsRunning(const std::string& name) const = 0;
    // Where installed products and their uninstall entries are recorded.
    virtual const RegistryStore& registry() const = 0;

    // Starts argv[0] with the other arguments in the program's folder and
    // returns when it has ended (also when it could not be started).
    virtual void runAndWait(const std::vector<std::string>& argv) = 0;
    // Opens a file (with its parameters, in its folder) or an address in the
    // program that handles it, without waiting.
    virtual void openWithShell(const std::string& target, const std::string& parameters) = 0;
    virtual void pause(int milliseconds) = 0;
};

// This machine's facts: the name "WinUnknow" (no Windows version applies),
// 64-bit for x86_64 and aarch64, root as administrator, /proc for running
// programs, the given registry store, and an HTTP request to a public page
// (through $http_proxy when set) with a short timeout. Starting programs is
// left to a subclass.
// The public page the connection test asks for.
struct WebPage {
    std::string host = "example.com";
    std::string port = "80";
    std::string path = "/";
};

class LocalSystemProbe : public SystemProbe {
public:
    explicit LocalSystemProbe(const RegistryStore& registry, WebPage page = {}, int timeoutMs = 10000);

    std::string systemName() const override { return "WinUnknow"; }
    bool is64Bit() const override;
    bool isUserAdmin() const override;
    bool internetConnected() override;
    bool processIsRunning(const std::string& name) const override;
    const RegistryStore& registry() const override { return registry_; }

private:
    const RegistryStore& registry_;
    WebPage page_;
    int timeoutMs_;
};

// The executable names of the running processes: the file part of
// /proc/<pid>/exe, else of the first command-line argument, else the kernel's
// short name.
std::vector<std::string> runningProgramNames();

}  // namespace setup
