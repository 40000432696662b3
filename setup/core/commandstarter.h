#pragma once
// How Setup and its uninstaller start other programs: argument lists only,
// never a shell. The installation entries and the uninstaller talk to this
// interface; tests put in one that records what would have been started.
#include <string>
#include <vector>

namespace setup {

class CommandStarter {
public:
    virtual ~CommandStarter() = default;
    // RunAndWait: starts argv[0] in `folder` and waits for its end, without a
    // time limit. False when it could not be started.
    virtual bool runAndWait(const std::vector<std::string>& argv, const std::string& folder) = 0;
    // Starts argv[0] in `folder` without waiting. False when it could not be started.
    virtual bool start(const std::vector<std::string>& argv, const std::string& folder) = 0;
    // A document, folder or web address in the program the desktop has for it.
    virtual bool open(const std::string& target) = 0;
    // A helper tool of the desktop (fc-cache, update-mime-database, ...) run to
    // its end, quietly; nothing happens when it is not installed.
    virtual void runTool(const std::vector<std::string>& argv) = 0;
};

// The real one: programs through base::process, documents through xdg-open.
class SystemCommandStarter : public CommandStarter {
public:
    bool runAndWait(const std::vector<std::string>& argv, const std::string& folder) override;
    bool start(const std::vector<std::string>& argv, const std::string& folder) override;
    bool open(const std::string& target) override;
    void runTool(const std::vector<std::string>& argv) override;
};

// Whether this machine runs a 64-bit system (x86_64 or aarch64).
bool is64BitSystem();

}  // namespace setup
