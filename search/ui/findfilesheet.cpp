#include "search/ui/findfilesheet.h"

namespace search::ui {

// The window puts the page on its sheet, which then owns it.
FindFileSheet::FindFileSheet(FindFilePage::Hooks hooks, FindFileSettings& settings)
    : settings_(settings), page_(new FindFilePage(std::move(hooks))) {}

void FindFileSheet::restoreSettings() { page_->setColumnWidths(settings_.columnWidths); }
void FindFileSheet::collectSettings() { settings_.columnWidths = page_->columnWidths(); }

std::vector<QObject*> FindFileSheet::translatableComponents() const { return page_->namedControls(); }

}  // namespace search::ui
