/*
 * Sets one tooltip duration on a widget and every widget below it.
 */
#include "app/ui/hints.h"

#include <QWidget>

namespace app::ui {

void setToolTipDurationRecursive(QWidget* root, int milliseconds) {
    root->setToolTipDuration(milliseconds);
    for (QWidget* w : root->findChildren<QWidget*>()) w->setToolTipDuration(milliseconds);
}

}  // namespace app::ui
