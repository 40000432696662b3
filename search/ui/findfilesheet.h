#pragma once
// The Find File page as one of the window's pages, with its settings.
#include "base/page.h"
#include "search/findfilesettings.h"
#include "search/ui/findfilepage.h"

namespace search::ui {

class FindFileSheet : public base::Page {
public:
    FindFileSheet(FindFilePage::Hooks hooks, FindFileSettings& settings);
    FindFilePage& page() const { return *page_; }

    const char* name() const override { return "TabSheetFindFile"; }
    const char* caption() const override { return "Find File"; }
    QWidget* widget() override { return page_; }
    void restoreSettings() override;
    void collectSettings() override;
    std::vector<QObject*> translatableComponents() const override;

private:
    FindFileSettings& settings_;
    FindFilePage* page_;
};

}  // namespace search::ui
