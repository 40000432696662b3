/*
 * Turns a drag's URLs into local paths and drops those that are not local files; a null mime gives
 * an empty list.
 */
#include "base/qt/droppedpaths.h"

#include <QMimeData>
#include <QUrl>

namespace base::qt {

QStringList droppedPaths(const QMimeData* mime) {
    QStringList out;
    if (!mime) return out;
    for (const QUrl& url : mime->urls())
        if (url.isLocalFile()) out.append(url.toLocalFile());
    return out;
}

}  // namespace base::qt
