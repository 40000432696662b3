#pragma once
// What the file tools need of the window: the primary pane's folder,
// selection and listing, the refresh after an operation, the list's in-place
// rename of a new item, and the shared Save dialog. The window supplies it;
// tests supply a fake.
#include "tools/core/filelistreport.h"

#include <optional>
#include <string>
#include <vector>

namespace tools {

enum class ToolPane { Primary, Extra };

class ToolHost {
public:
    virtual ~ToolHost() = default;

    // The folder a pane shows ("" for the Computer folder).
    virtual std::string paneFolder(ToolPane pane) const = 0;
    virtual std::vector<std::string> primarySelection() const = 0;
    // The primary list's items in the order it shows them.
    virtual std::vector<ListedItem> primaryListing() const = 0;
    // Re-reads the pane's list (and the other pane's when it shows the same
    // folder) and brings the status texts and command states up to date.
    virtual void refreshAfterOperation(ToolPane pane) = 0;
    // Lists a new item of the pane's folder and opens its name for editing.
    virtual void renameNewItem(ToolPane pane, const std::string& path) = 0;

    struct SaveChoice {
        std::string path;
        bool textFilter = true;  // the "Text Files" filter was chosen
    };
    // The shared Save dialog, starting at the Open dialog's folder; nullopt on Cancel.
    virtual std::optional<SaveChoice> chooseSaveFile(const std::string& title, const std::string& filter,
                                                     const std::string& fileName) = 0;
};

}  // namespace tools
