/*
 * Loads and stores one toolbar's layout in a base::IniFile section. read gives up on a missing
 * section or a revision mismatch, then reads each key with the field's current value as the
 * fallback.
 */
#include "tools/core/toolbarsection.h"

#include "base/inifile.h"

namespace tools {

std::optional<ToolbarSection> ToolbarSection::read(const base::IniFile& ini, std::string_view section) {
    if (!ini.sectionExists(section)) return std::nullopt;
    // A section without "Rev" reads as 0, which differs from kRevision, so it is rejected like any
    // foreign revision.
    if (ini.readInteger(section, "Rev", 0) != kRevision) return std::nullopt;
    ToolbarSection s;
    // Every integer key is narrowed to int through this helper.
    auto integer = [&](const char* key, int def) { return int(ini.readInteger(section, key, def)); };
    // Each fallback is the default member value, so a missing "Visible" leaves the toolbar shown.
    s.visible = ini.readBool(section, "Visible", s.visible);
    s.dockedTo = ini.readString(section, "DockedTo", "");
    s.lastDock = ini.readString(section, "LastDock", "");
    s.dockRow = integer("DockRow", s.dockRow);
    s.dockPos = integer("DockPos", s.dockPos);
    s.floatLeft = integer("FloatLeft", s.floatLeft);
    s.floatTop = integer("FloatTop", s.floatTop);
    s.floatRightX = integer("FloatRightX", s.floatRightX);
    return s;
}

void ToolbarSection::write(base::IniFile& ini, std::string_view section) const {
    // The revision goes out first so the next read accepts this section.
    ini.writeInteger(section, "Rev", kRevision);
    // Stored as 1 or 0 rather than text.
    ini.writeInteger(section, "Visible", visible ? 1 : 0);
    ini.writeString(section, "DockedTo", dockedTo);
    ini.writeString(section, "LastDock", lastDock);
    ini.writeInteger(section, "DockRow", dockRow);
    ini.writeInteger(section, "DockPos", dockPos);
    ini.writeInteger(section, "FloatLeft", floatLeft);
    ini.writeInteger(section, "FloatTop", floatTop);
    ini.writeInteger(section, "FloatRightX", floatRightX);
}

}  // namespace tools
