#pragma once
// The file tools' commands on the primary selection: date/time stamping,
// secure wipe, the file list report, multiple folders and new text files.
#include "base/commandregistry.h"

class QWidget;
namespace base { class Prompts; }

namespace tools {

class ToolHost;
namespace ui { class FileTools; }

// The commands' state lives in an object owned by `window`, returned for the
// entries that are no window commands (the extra pane's "New" entries).
ui::FileTools& registerCommands(base::CommandRegistry& registry, QWidget* window, base::Prompts& prompts,
                                ToolHost& host);

}  // namespace tools
