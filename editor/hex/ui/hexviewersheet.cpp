#include "editor/hex/ui/hexviewersheet.h"

#include "editor/hex/ui/hexview.h"

#include <QAction>

namespace hex::ui {

// The window puts the page on its sheet, which then owns it.
HexViewerSheet::HexViewerSheet(base::Prompts& prompts) : page_(new HexViewerPage(prompts)) {}

std::vector<QObject*> HexViewerSheet::translatableComponents() const {
    return {page_->view(), page_->goToAction(), page_->findAction(), page_->findNextAction()};
}

}  // namespace hex::ui
