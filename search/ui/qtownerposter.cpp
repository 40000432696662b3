/*
 * Runs each posted call later, on owner_'s thread, through its event loop.
 */
#include "search/ui/qtownerposter.h"

#include <QMetaObject>
#include <QObject>

namespace search::ui {

void QtOwnerPoster::post(std::function<void()> call) {
    QMetaObject::invokeMethod(owner_, std::move(call), Qt::QueuedConnection);
}

}  // namespace search::ui
