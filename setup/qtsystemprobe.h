#pragma once
// The start-up checks' system on Qt: this machine's facts, and programs that
// run while the event loop keeps turning, so no window freezes while an
// installer or an uninstaller runs.
#include "setup/core/systemprobe.h"

class QtSystemProbe : public setup::LocalSystemProbe {
public:
    using LocalSystemProbe::LocalSystemProbe;

    void runAndWait(const std::vector<std::string>& argv) override;
    void openWithShell(const std::string& target, const std::string& parameters) override;
    void pause(int milliseconds) override;
};
