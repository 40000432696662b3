#include "panes/ui/extrapanepage.h"

#include "panes/ui/filepane.h"

namespace panes {

// The window puts the pane on the page's sheet, which then owns it.
ExtraPanePage::ExtraPanePage() : pane_(new FilePane(PaneRole::Extra)) {}

QWidget* ExtraPanePage::widget() { return pane_; }

}  // namespace panes
