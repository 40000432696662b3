/*
 * Loads and saves the folder dialog's "BrowseFolder" keys through base::IniFile, and creates its
 * recent-folder list.
 */
#include "tools/core/browsefolder.h"

#include "base/inifile.h"

namespace tools::browse {

namespace {
// The key's current value is the default, so a missing key leaves the field as it was; the result
// is narrowed to int.
int readInt(const base::IniFile& ini, const char* key, int current) {
    return int(ini.readInteger(kSettingsSection, key, current));
}
}  // namespace

void FolderSettings::read(const base::IniFile& ini) {
    placement.top = readInt(ini, "WinTop", placement.top);
    placement.left = readInt(ini, "WinLeft", placement.left);
    placement.height = readInt(ini, "WinHeight", placement.height);
    placement.width = readInt(ini, "WinWidth", placement.width);
    // Unlike the geometry, both options are reset to false when their keys are missing.
    followUnzip = ini.readBool(kSettingsSection, "FollowUnzip", false);
    useArchiveName = ini.readBool(kSettingsSection, "UseArchiveName", false);
    treeHeight = readInt(ini, "TreeHeight", treeHeight);
}

// useArchiveName is not written, so the stored key keeps whatever the file already holds.
void FolderSettings::write(base::IniFile& ini) const {
    ini.writeInteger(kSettingsSection, "WinTop", placement.top);
    ini.writeInteger(kSettingsSection, "WinLeft", placement.left);
    ini.writeInteger(kSettingsSection, "WinHeight", placement.height);
    ini.writeInteger(kSettingsSection, "WinWidth", placement.width);
    ini.writeInteger(kSettingsSection, "TreeHeight", treeHeight);
    ini.writeBool(kSettingsSection, "FollowUnzip", followUnzip);
}

// The list uses section "BrowseMRUList", holds at most 12 entries, and is of kind Paths.
base::RecentList makeRecentList() {
    return base::RecentList(kRecentSection, kRecentMaximum, base::RecentList::Kind::Paths);
}

}  // namespace tools::browse
