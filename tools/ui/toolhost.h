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

class ToolHost {
public:
    virtual ~ToolHost() = default;

    // The folder the primary pane shows ("" for the Computer folder).
    virtual std::string primaryFolder() const = 0;
    virtual std::vector<std::string> primarySelection() const = 0;
    // The primary list's items in the order it shows them.
    virtual std::vector<ListedItem> primaryListing() const = 0;
    // Re-reads the primary list (and the extra list when it shows the same
    // folder) and brings the status texts and command states up to date.
    virtual void refreshAfterOperation() = 0;
    // Lists a new item of the primary folder and opens its name for editing.
    virtual void renameNewItem(const std::string& path) = 0;

    struct SaveChoice {
        std::string path;
        bool textFilter = true;  // the "Text Files" filter was chosen
    };
    // The shared Save dialog, starting at the Open dialog's folder; nullopt on Cancel.
    virtual std::optional<SaveChoice> chooseSaveFile(const std::string& title, const std::string& filter,
                                                     const std::string& fileName) = 0;
};

}  // namespace tools
