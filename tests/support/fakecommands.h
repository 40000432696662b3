#pragma once
// A command registry without a window, for testing a module's commands: it
// keeps each command's work, enabled state and check mark, and runs a command
// as a menu entry would (nothing when disabled; a check item toggles first).
#include "base/commandregistry.h"

#include <map>

namespace testsupport {

class FakeCommands : public base::CommandRegistry {
public:
    void handle(base::Command id, std::function<void()> work) override { work_[id] = std::move(work); }
    void placeholder(base::Command id) override {
        placeholders_[id] = true;
        enabled_[id] = false;
    }
    void setEnabled(base::Command id, bool on) override { enabled_[id] = on && !placeholders_[id]; }
    bool isEnabled(base::Command id) const {
        const auto it = enabled_.find(id);
        return it == enabled_.end() || it->second;
    }
    bool isChecked(base::Command id) const override {
        const auto it = checked_.find(id);
        return it != checked_.end() && it->second;
    }
    void setChecked(base::Command id, bool on) override { checked_[id] = on; }
    void run(base::Command id) override {
        if (!isEnabled(id)) return;
        if (base::commandInfo(id).checkable) checked_[id] = !isChecked(id);
        if (const auto it = work_.find(id); it != work_.end() && it->second) it->second();
    }
    bool handles(base::Command id) const { return work_.count(id) > 0; }

private:
    std::map<base::Command, std::function<void()>> work_;
    std::map<base::Command, bool> enabled_, checked_, placeholders_;
};

}  // namespace testsupport
