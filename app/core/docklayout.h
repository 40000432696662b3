#pragma once
// Which dock of the main window takes which toolbar.
#include <string_view>

namespace app {

// Whether `dock` accepts `toolbar`. The editor's and Quick Launch bars stay on
// their pages; the file manager's bars stay in the file manager docks.
bool dockAccepts(std::string_view dock, std::string_view toolbar);

}  // namespace app
