#pragma once
// The "FM Extra" page: the extra file pane. Its settings are the panes'
// settings, which the window applies to both panes together.
#include "base/page.h"

namespace panes {

class FilePane;

class ExtraPanePage : public base::Page {
public:
    ExtraPanePage();
    FilePane& pane() const { return *pane_; }

    const char* name() const override { return "TabSheetFMExtra"; }
    const char* caption() const override { return "FM Extra"; }
    QWidget* widget() override;

private:
    FilePane* pane_;
};

}  // namespace panes
