#pragma once
// A toolbar's placement as stored in a settings file: one section per toolbar,
// read and written the same way by every window that keeps toolbars.
#include <string>

namespace base {

class IniFile;

struct ToolbarPlacement {
    bool visible = true;
    std::string dockedTo;  // "+" floating; the dock's name; empty for a dock that forbids dragging
    std::string lastDock;
    int dockRow = 0;
    int dockPos = 0;
    int floatLeft = 0, floatTop = 0, floatRightX = 0;

    bool floating() const { return dockedTo == "+"; }
    bool operator==(const ToolbarPlacement&) const = default;
};

constexpr int kToolbarLayoutRevision = 2000;

// Reads the toolbar's section; false when there is none or its "Rev" is not
// 2000 (another layout's revision). Missing or malformed keys keep what `out` holds.
bool readToolbarPlacement(const IniFile& ini, const std::string& toolbar, ToolbarPlacement& out);
void writeToolbarPlacement(IniFile& ini, const std::string& toolbar, const ToolbarPlacement& p);

}  // namespace base
