#pragma once
// Delivers a worker's calls to the thread of a QObject through its event
// queue. Calls posted after the object is gone are dropped by Qt.
#include "base/ownerposter.h"

#include <QPointer>

class QObject;

namespace base::qt {

class QtOwnerPoster : public IOwnerPoster {
public:
    explicit QtOwnerPoster(QObject* owner) : owner_(owner) {}
    void post(std::function<void()> call) override;

private:
    QObject* owner_;
};

}  // namespace base::qt
