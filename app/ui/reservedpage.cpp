#include "app/ui/reservedpage.h"

#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>

namespace app::ui {

// The window puts the widget on the page's sheet, which then owns it.
ReservedPage::ReservedPage(const char* name, const char* caption, const std::vector<QWidget*>& top,
                           const std::vector<QWidget*>& bottom)
    : name_(name), caption_(caption), widget_(new QWidget) {
    auto* layout = new QVBoxLayout(widget_);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (QWidget* w : top) layout->addWidget(w);
    // One line instead of an empty page, which would look like a fault.
    auto* note = new QLabel(QString::fromUtf8(caption) + QStringLiteral(" is not available in this version yet."));
    note->setObjectName("lblNotBuilt");
    note->setAlignment(Qt::AlignCenter);
    note->setEnabled(false);
    layout->addWidget(note, 1);
    for (QWidget* w : bottom) layout->addWidget(w);
}

}  // namespace app::ui
