/*
 * Turns a "short|long" hint into a tooltip and a status tip for a widget or an action, with both
 * filled alike when there is no bar.
 */
#include "tools/ui/hints.h"

#include <QAction>
#include <QWidget>

namespace tools::ui {

namespace {
struct Parts {
    QString shortText, longText;
};
Parts split(const QString& hint) {
    const qsizetype bar = hint.indexOf(QLatin1Char('|'));
    // Only the first bar splits, so "a|b|c" gives the tooltip "a" and the status tip "b|c".
    if (bar < 0) return {hint, hint};
    return {hint.left(bar), hint.mid(bar + 1)};
}
}  // namespace

void setHint(QWidget* widget, const QString& hint) {
    const Parts p = split(hint);
    widget->setToolTip(p.shortText);
    widget->setStatusTip(p.longText);
}

void setHint(QAction* action, const QString& hint) {
    const Parts p = split(hint);
    action->setToolTip(p.shortText);
    action->setStatusTip(p.longText);
}

}  // namespace tools::ui
