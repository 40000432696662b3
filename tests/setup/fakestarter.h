#pragma once
// A command starter that starts nothing and records what it was asked.
#include "setup/core/commandstarter.h"

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace testsupport {

class FakeStarter : public setup::CommandStarter {
public:
    struct Call {
        std::string how;  // "wait", "start", "open", "tool"
        std::vector<std::string> argv;
        std::string folder;
        // The defaulted comparison lets EXPECT_EQ compare whole lists of calls.
        bool operator==(const Call&) const = default;
    };
    std::vector<Call> calls;
    bool starts = true;
    std::function<void(const std::vector<std::string>&)> onTool;  // what the tool would leave behind

    bool runAndWait(const std::vector<std::string>& argv, const std::string& folder) override {
        calls.push_back({"wait", argv, folder});
        return starts;
    }
    bool start(const std::vector<std::string>& argv, const std::string& folder) override {
        calls.push_back({"start", argv, folder});
        return starts;
    }
    bool open(const std::string& target) override {
        // open keeps the target as a one-element argv and leaves the folder empty.
        calls.push_back({"open", {target}, ""});
        return starts;
    }
    void runTool(const std::vector<std::string>& argv) override {
        calls.push_back({"tool", argv, ""});
        if (onTool) onTool(argv);
    }
};

// gtest finds PrintTo by argument-dependent lookup in Call's namespace and uses it in failure
// messages.
inline void PrintTo(const FakeStarter::Call& c, std::ostream* os) {
    *os << c.how << " [";
    for (const std::string& a : c.argv) *os << " \"" << a << "\"";
    *os << " ] in \"" << c.folder << "\"";
}

}  // namespace testsupport
