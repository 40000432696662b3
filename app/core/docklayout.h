#pragma once
// Toolbar placement as stored in the settings file (one section per toolbar)
// and the rules of which dock takes which toolbar.
#include <string>
#include <string_view>

namespace base { class IniFile; }

namespace app {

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

// Whether `dock` accepts `toolbar`. The editor's and Quick Launch bars stay on
// their pages; the file manager's bars stay in the file manager docks.
bool dockAccepts(std::string_view dock, std::string_view toolbar);

// Reads the toolbar's section; false when there is none or its "Rev" is not
// 2000 (another layout's revision). Missing or malformed keys keep what `out` holds.
bool readToolbarPlacement(const base::IniFile& ini, const std::string& toolbar, ToolbarPlacement& out);
void writeToolbarPlacement(base::IniFile& ini, const std::string& toolbar, const ToolbarPlacement& p);

}  // namespace app
