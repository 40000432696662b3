#pragma once
// The Text Editor page as one of the window's pages: the page with its docks,
// its commands (the file pane's Text Editor command among them) and its
// settings.
#include "base/page.h"
#include "editor/ui/editorpage.h"

namespace editor::ui {

class EditorSheet : public base::Page {
public:
    struct Context {
        base::Prompts& prompts;
        base::RecentList& recent;
        EditorSettings& settings;
        EditorPage::Hooks hooks;
        QWidget* topDock = nullptr;     // TETopDock, above the text
        QWidget* bottomDock = nullptr;  // TEBottomDock, below it
        // The full paths of the primary list's selected items, for the Text Editor command.
        std::function<std::vector<std::string>()> selectedPaths;
    };

    explicit EditorSheet(Context context);
    EditorPage& page() const { return *page_; }

    const char* name() const override { return "TabSheetTE"; }
    const char* caption() const override { return "Text Editor"; }
    QWidget* widget() override { return page_; }
    void registerCommands(base::CommandRegistry& registry) override;
    void restoreSettings() override { page_->applySettings(); }
    std::vector<QObject*> translatableComponents() const override;

private:
    std::function<std::vector<std::string>()> selectedPaths_;
    EditorPage* page_;
};

}  // namespace editor::ui
