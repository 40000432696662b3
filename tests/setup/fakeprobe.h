#pragma once
// A system made up for the start-up checks: its facts are fields, the
// programs it "runs" are recorded, and running one can change the facts (an
// installer that installs, an uninstaller that removes its entry).
#include "setup/core/systemprobe.h"

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace testsupport {

class FakeProbe : public setup::SystemProbe {
public:
    explicit FakeProbe(const setup::RegistryStore& registry) : registry_(registry) {}

    std::string name = "WinUnknow";
    bool sixtyFour = true, admin = true, online = true;
    std::set<std::string> running;  // executable names as they run
    std::function<void(const std::vector<std::string>& argv)> onRun;
    std::vector<std::vector<std::string>> ran;
    std::vector<std::pair<std::string, std::string>> opened;  // target, parameters
    int pausedMs = 0;

    std::string systemName() const override { return name; }
    bool is64Bit() const override { return sixtyFour; }
    bool isUserAdmin() const override { return admin; }
    bool internetConnected() override { return online; }
    bool processIsRunning(const std::string& exe) const override { return running.count(exe) > 0; }
    const setup::RegistryStore& registry() const override { return registry_; }
    void runAndWait(const std::vector<std::string>& argv) override {
        ran.push_back(argv);
        if (onRun) onRun(argv);
    }
    void openWithShell(const std::string& target, const std::string& parameters) override {
        opened.emplace_back(target, parameters);
    }
    void pause(int ms) override { pausedMs += ms; }

private:
    const setup::RegistryStore& registry_;
};

}  // namespace testsupport
