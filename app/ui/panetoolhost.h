#pragma once
// The file tools' view of the window: the primary pane's folder, selection
// and listing, the refresh of both panes, and the editor's shared Save dialog.
#include "tools/ui/toolhost.h"

#include <functional>

class QWidget;
namespace panes { class FilePane; }
namespace editor::ui { class EditorPage; }

namespace app::ui {

class PaneToolHost : public tools::ToolHost {
public:
    PaneToolHost(QWidget* window, panes::FilePane& primary, panes::FilePane& extra, editor::ui::EditorPage& editor,
                 std::function<void()> updateCommandStates);

    std::string paneFolder(tools::ToolPane pane) const override;
    std::vector<std::string> primarySelection() const override;
    std::vector<tools::ListedItem> primaryListing() const override;
    void refreshAfterOperation(tools::ToolPane pane) override;
    void renameNewItem(tools::ToolPane pane, const std::string& path) override;
    std::optional<SaveChoice> chooseSaveFile(const std::string& title, const std::string& filter,
                                             const std::string& fileName) override;

private:
    panes::FilePane& pane(tools::ToolPane which) const { return which == tools::ToolPane::Primary ? primary_ : extra_; }

    QWidget* window_;
    panes::FilePane& primary_;
    panes::FilePane& extra_;
    editor::ui::EditorPage& editor_;
    std::function<void()> updateCommandStates_;
};

}  // namespace app::ui
