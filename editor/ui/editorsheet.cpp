#include "editor/ui/editorsheet.h"

#include "base/commandregistry.h"

#include <QStatusBar>

namespace editor::ui {

// The window puts the page on its sheet, which then owns it.
EditorSheet::EditorSheet(Context c)
    : selectedPaths_(std::move(c.selectedPaths)),
      page_(new EditorPage(c.prompts, c.recent, c.settings, std::move(c.hooks))) {
    page_->setDocks(c.topDock, c.bottomDock);
}

void EditorSheet::registerCommands(base::CommandRegistry& registry) {
    page_->registerCommands(registry);
    registry.handle(base::Command::TextEditor, [this] {
        if (selectedPaths_) page_->openFromPane(selectedPaths_());
    });
}

std::vector<QObject*> EditorSheet::translatableComponents() const { return {page_->statusBar()}; }

}  // namespace editor::ui
