#pragma once
// A page whose module is not built yet: it keeps its place, its caption and
// its docks (above and below one line saying so) until the module plugs in.
#include "base/page.h"

#include <vector>

class QWidget;

namespace app::ui {

class ReservedPage : public base::Page {
public:
    ReservedPage(const char* name, const char* caption, const std::vector<QWidget*>& top = {},
                 const std::vector<QWidget*>& bottom = {});

    const char* name() const override { return name_; }
    const char* caption() const override { return caption_; }
    QWidget* widget() override { return widget_; }

private:
    const char* name_;
    const char* caption_;
    QWidget* widget_;
};

}  // namespace app::ui
