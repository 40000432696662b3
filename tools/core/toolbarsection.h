#pragma once
// One toolbar's layout as stored in a settings section named after the
// toolbar: "Rev", "Visible", "DockedTo", "LastDock", "DockRow", "DockPos",
// "FloatLeft", "FloatTop", "FloatRightX", written in that order.
#include <optional>
#include <string>
#include <string_view>

namespace base { class IniFile; }

namespace tools {

struct ToolbarSection {
    // Sections carrying another revision come from an incompatible layout and are ignored.
    static constexpr int kRevision = 2000;
    // "DockedTo" of a floating toolbar.
    static constexpr const char* kFloating = "+";

    bool visible = true;
    std::string dockedTo;
    std::string lastDock;
    int dockRow = 0;
    int dockPos = 0;
    int floatLeft = 0;
    int floatTop = 0;
    int floatRightX = 0;

    bool floating() const { return dockedTo == kFloating; }

    // Nothing when the section is missing or holds another revision; missing
    // or malformed keys keep the defaults above.
    static std::optional<ToolbarSection> read(const base::IniFile& ini, std::string_view section);
    void write(base::IniFile& ini, std::string_view section) const;

    bool operator==(const ToolbarSection&) const = default;
};

}  // namespace tools
