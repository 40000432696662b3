/*
 * Queues each call on owner_'s thread through a queued invokeMethod.
 */
#include "base/qt/qtownerposter.h"

#include <QMetaObject>
#include <QObject>

namespace base::qt {

void QtOwnerPoster::post(std::function<void()> call) {
    QMetaObject::invokeMethod(owner_, std::move(call), Qt::QueuedConnection);
}

}  // namespace base::qt
