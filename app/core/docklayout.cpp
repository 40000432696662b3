/*
 * Decides which toolbars each named dock of the main window takes, by matching the dock and bar
 * names against fixed lists.
 */
#include "app/core/docklayout.h"

#include <initializer_list>

namespace app {
namespace {

bool isOneOf(std::string_view name, std::initializer_list<std::string_view> names) {
    for (auto n : names)
        if (n == name) return true;
    return false;
}

}  // namespace

bool dockAccepts(std::string_view dock, std::string_view toolbar) {
    // File manager docks take every bar but the three page-bound ones, so dockAccepts("FMTopDock",
    // "QLToolbar") is false and dockAccepts("FMTopDock", "AnyOtherBar") is true.
    if (isOneOf(dock, {"FMTopDock", "FMBottomDock", "FMTreeLeftDock", "FMListLeftDock", "FMListRightDock"}))
        return !isOneOf(toolbar, {"EditorToolbar", "QLToolbar", "TEMenubar"});
    if (dock == "QLTopDock") return toolbar == "QLToolbar";
    if (dock == "TETopDock" || dock == "TEBottomDock") return isOneOf(toolbar, {"EditorToolbar", "TEMenubar"});
    return true;  // other docks (the browse dialog's) are not restricted
}

}  // namespace app
