#include "app/core/docklayout.h"

#include "base/inifile.h"

#include <array>

namespace app {
namespace {

bool isOneOf(std::string_view name, std::initializer_list<std::string_view> names) {
    for (auto n : names)
        if (n == name) return true;
    return false;
}

}  // namespace

bool dockAccepts(std::string_view dock, std::string_view toolbar) {
    if (isOneOf(dock, {"FMTopDock", "FMBottomDock", "FMTreeLeftDock", "FMListLeftDock", "FMListRightDock"}))
        return !isOneOf(toolbar, {"EditorToolbar", "QLToolbar", "TEMenubar"});
    if (dock == "QLTopDock") return toolbar == "QLToolbar";
    if (dock == "TETopDock" || dock == "TEBottomDock") return isOneOf(toolbar, {"EditorToolbar", "TEMenubar"});
    return true;  // other docks (the browse dialog's) are not restricted
}

bool readToolbarPlacement(const base::IniFile& ini, const std::string& toolbar, ToolbarPlacement& out) {
    if (!ini.sectionExists(toolbar) || ini.readInteger(toolbar, "Rev", 0) != kToolbarLayoutRevision) return false;
    ToolbarPlacement p = out;
    p.visible = ini.readBool(toolbar, "Visible", p.visible);
    p.dockedTo = ini.readString(toolbar, "DockedTo", p.dockedTo);
    p.lastDock = ini.readString(toolbar, "LastDock", p.lastDock);
    p.dockRow = int(ini.readInteger(toolbar, "DockRow", p.dockRow));
    p.dockPos = int(ini.readInteger(toolbar, "DockPos", p.dockPos));
    p.floatLeft = int(ini.readInteger(toolbar, "FloatLeft", p.floatLeft));
    p.floatTop = int(ini.readInteger(toolbar, "FloatTop", p.floatTop));
    p.floatRightX = int(ini.readInteger(toolbar, "FloatRightX", p.floatRightX));
    out = p;
    return true;
}

void writeToolbarPlacement(base::IniFile& ini, const std::string& toolbar, const ToolbarPlacement& p) {
    ini.writeInteger(toolbar, "Rev", kToolbarLayoutRevision);
    ini.writeInteger(toolbar, "Visible", p.visible ? 1 : 0);
    ini.writeString(toolbar, "DockedTo", p.dockedTo);
    ini.writeString(toolbar, "LastDock", p.lastDock);
    ini.writeInteger(toolbar, "DockRow", p.dockRow);
    ini.writeInteger(toolbar, "DockPos", p.dockPos);
    ini.writeInteger(toolbar, "FloatLeft", p.floatLeft);
    ini.writeInteger(toolbar, "FloatTop", p.floatTop);
    ini.writeInteger(toolbar, "FloatRightX", p.floatRightX);
}

}  // namespace app
