#include "panes/ui/panestatusbar.h"

#include "panes/core/statustexts.h"

#include <QLabel>

namespace panes {

PaneStatusBar::PaneStatusBar(QWidget* parent) : QStatusBar(parent) {
    setSizeGripEnabled(false);
    const int widths[3] = {200, 300, 175};
    for (int i = 0; i < 3; ++i) {
        panels_[i] = new QLabel(this);
        panels_[i]->setObjectName(QStringLiteral("panel%1").arg(i));
        panels_[i]->setFrameShape(QFrame::Panel);
        panels_[i]->setFrameShadow(QFrame::Sunken);
        // The widths suit the classic 8-point dialog font; wider fonts may need more
        // room, so the widths are minimums and the last panel takes the rest.
        panels_[i]->setMinimumWidth(widths[i]);
        addWidget(panels_[i], i == 2 ? 1 : 0);
    }
    panels_[1]->setText(QString::fromStdString(noSelectionText()));
}

void PaneStatusBar::setPanelText(int panel, const QString& text) { panels_[panel]->setText(text); }

QString PaneStatusBar::panelText(int panel) const { return panels_[panel]->text(); }

}  // namespace panes
