#pragma once
// Hints of the form "short|long": the short text becomes the tooltip, the
// long text the status tip the dialog shows in its status bar. A hint
// without "|" serves both.
#include <QString>

class QAction;
class QWidget;

namespace tools::ui {

void setHint(QWidget* widget, const QString& hint);
void setHint(QAction* action, const QString& hint);

}  // namespace tools::ui
