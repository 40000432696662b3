#pragma once
// Makes picture thumbnails on a thread pool and keeps them by path; the list
// asks from its paint code and repaints the row when the picture is ready.
#include <QCache>
#include <QIcon>
#include <QObject>
#include <QSet>
#include <QThreadPool>

namespace panes {

class Thumbnailer : public QObject {
    Q_OBJECT
public:
    explicit Thumbnailer(QObject* parent = nullptr);
    ~Thumbnailer() override;

    void setSize(int pixels);
    int size() const { return size_; }
    // The thumbnail if made, else a null icon (and one is queued for a picture file).
    QIcon thumbnail(const QString& path);
    void clear();

signals:
    void ready(const QString& path);

private:
    void deliver(int size, const QString& path, const QImage& image);

    int size_ = 100;
    QThreadPool pool_;
    QCache<QString, QIcon> done_;
    QSet<QString> pending_;
};

}  // namespace panes
