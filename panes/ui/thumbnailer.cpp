/*
 * Makes scaled icons of picture files on a pool of two threads, keeps finished icons by path in a
 * QCache with a cost limit of 2000, and tracks in-flight paths in pending_. thumbnail() returns a
 * cached icon or queues one job. Each job decodes at the size that was current when it was queued
 * and posts the image back through deliver(). deliver() drops results made for an older size or
 * for a path no longer pending, then caches the icon and emits ready(path).
 */
#include "panes/ui/thumbnailer.h"

#include <QImage>
#include <QImageReader>

namespace panes {

namespace {
bool isPicture(const QString& path) {
    static const QStringList kinds{"png", "jpg", "jpeg", "bmp", "gif", "webp", "ico", "xpm", "ppm", "pgm", "pbm"};
    // The extension is taken after the last dot and lowercased; with no dot, lastIndexOf gives -1,
    // so the whole path is tested.
    return kinds.contains(path.mid(path.lastIndexOf(u'.') + 1).toLower());
}
}  // namespace

Thumbnailer::Thumbnailer(QObject* parent) : QObject(parent), done_(2000) {
    pool_.setMaxThreadCount(2);
}

Thumbnailer::~Thumbnailer() {
    pool_.clear();
    pool_.waitForDone();
}

void Thumbnailer::setSize(int pixels) {
    if (pixels == size_) return;
    size_ = pixels;
    clear();
}

void Thumbnailer::clear() {
    pool_.clear();
    done_.clear();
    pending_.clear();
}

QIcon Thumbnailer::thumbnail(const QString& path) {
    if (QIcon* icon = done_.object(path)) return *icon;
    // pending_ stops repeated paint calls from queueing the same file twice.
    if (!isPicture(path) || pending_.contains(path)) return {};
    pending_.insert(path);
    const int size = size_;
    // The destructor waits for the pool, so `this` outlives every task.
    pool_.start([this, path, size] {
        QImageReader reader(path);
        QSize full = reader.size();
        // When the size is known, the reader decodes straight to the scaled size; otherwise the
        // full image is read.
        if (full.isValid()) reader.setScaledSize(full.scaled(size, size, Qt::KeepAspectRatio));
        const QImage image = reader.read();
        // The result goes back to the UI thread; a pixmap may only be made there.
        QMetaObject::invokeMethod(this, [this, size, path, image] { deliver(size, path, image); },
                                  Qt::QueuedConnection);
    });
    return {};
}

void Thumbnailer::deliver(int size, const QString& path, const QImage& image) {
    // setSize and clear empty pending_, so results queued before them are dropped here. A null
    // image leaves nothing cached, so the next request for that path queues it again.
    if (size != size_ || !pending_.remove(path)) return;
    if (image.isNull()) return;
    done_.insert(path, new QIcon(QPixmap::fromImage(image)));
    emit ready(path);
}

}  // namespace panes
