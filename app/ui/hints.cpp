#include "app/ui/hints.h"

#include <QAction>
#include <QWidget>

namespace app::ui {
namespace {
constexpr const char* kHintProperty = "orvoHint";
}

HintParts splitHint(const QString& hint) {
    const int bar = hint.indexOf(QLatin1Char('|'));
    if (bar < 0) return {hint, hint};
    return {hint.left(bar), hint.mid(bar + 1)};
}

void setHint(QAction* action, const QString& hint) {
    const HintParts parts = splitHint(hint);
    action->setToolTip(parts.shortText);
    action->setStatusTip(parts.longText);
    action->setProperty(kHintProperty, hint);
}

void setHint(QWidget* widget, const QString& hint) {
    const HintParts parts = splitHint(hint);
    widget->setToolTip(parts.shortText);
    widget->setStatusTip(parts.longText);
    widget->setProperty(kHintProperty, hint);
}

QString hintOf(const QObject* object) { return object->property(kHintProperty).toString(); }

void setToolTipDurationRecursive(QWidget* root, int milliseconds) {
    root->setToolTipDuration(milliseconds);
    for (QWidget* w : root->findChildren<QWidget*>()) w->setToolTipDuration(milliseconds);
}

}  // namespace app::ui
