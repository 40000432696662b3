#pragma once
// Hints have the form "short|long": the short text is the tooltip, the long
// text goes to the status bar. A hint without "|" serves both.
#include <QString>

class QAction;
class QObject;
class QWidget;

namespace app::ui {

struct HintParts {
    QString shortText;
    QString longText;
};
HintParts splitHint(const QString& hint);

void setHint(QAction* action, const QString& hint);
void setHint(QWidget* widget, const QString& hint);
// The full hint as set last (what translation and settings read back).
QString hintOf(const QObject* object);

// Tooltips of the widget and all its children stay visible this long.
void setToolTipDurationRecursive(QWidget* root, int milliseconds);

}  // namespace app::ui
