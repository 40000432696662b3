#pragma once
// The local files and folders a drag carries (text/uri-list), in its order;
// addresses that are not local files are left out.
#include <QStringList>

class QMimeData;

namespace base::qt {

QStringList droppedPaths(const QMimeData* mime);

}  // namespace base::qt
