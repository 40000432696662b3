#pragma once
// The Hex Viewer page as a page of the main window. It keeps no settings of
// its own (its position among the pages is the window's).
#include "base/page.h"
#include "editor/hex/ui/hexviewerpage.h"

namespace hex::ui {

class HexViewerSheet : public base::Page {
public:
    explicit HexViewerSheet(base::Prompts& prompts);
    HexViewerPage& page() const { return *page_; }

    const char* name() const override { return "TabSheetHexView"; }
    const char* caption() const override { return "Hex Viewer"; }
    QWidget* widget() override { return page_; }
    std::vector<QObject*> translatableComponents() const override;

private:
    HexViewerPage* page_;
};

}  // namespace hex::ui
