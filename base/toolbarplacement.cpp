/*
 * Reads and writes one toolbar's placement as keys of a section named after the toolbar. The
 * section carries kToolbarLayoutRevision, so a section with another revision is ignored as a whole
 * rather than partly applied.
 */
#include "base/toolbarplacement.h"

#include "base/inifile.h"

namespace base {

bool readToolbarPlacement(const IniFile& ini, const std::string& toolbar, ToolbarPlacement& out) {
    if (!ini.sectionExists(toolbar) || ini.readInteger(toolbar, "Rev", 0) != kToolbarLayoutRevision) return false;
    // Each read falls back to the value already in out, so a missing key keeps the caller's
    // default. The copy is assigned to out only at the end.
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

void writeToolbarPlacement(IniFile& ini, const std::string& toolbar, const ToolbarPlacement& p) {
    // Writing Rev with the placement is what makes readToolbarPlacement accept this section
    // afterwards.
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

}  // namespace base
