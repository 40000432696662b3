/*
 * Shows kFavoriteCount tool buttons whose tooltips come from hints kept in a FavoriteButtons core,
 * and turns clicks and drops into calls on that core. A click asks the core for the button's
 * outcome: a folder is emitted as favoriteChosen, anything else is shown as a message after a
 * beep. Drag events on the bar, and on any widget passed to acceptDropsOn, reach the same
 * handlers. The dropped paths go to the core after the drop has finished. If the core accepts
 * them, the "Set Favorite" menu opens, and picking an entry assigns the pending drop to that
 * favourite and refreshes the button's tips.
 */
#include "panes/ui/favoritesbar.h"

#include "base/qt/droppedpaths.h"

#include <QApplication>
#include <QBitmap>
#include <QCursor>
#include <QDragEnterEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QToolButton>

namespace panes {

namespace {

QString qs(const std::string& s) { return QString::fromStdString(s); }

// A small folder with its number, for when there is no image strip.
QIcon numberedFolderIcon(int n) {
    // A transparent 16x16 canvas, so only the drawn folder and number show on the toolbar.
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setPen(QColor(150, 110, 20));
    p.setBrush(QColor(250, 210, 90));
    p.drawRect(1, 4, 13, 10);
    p.drawRect(1, 2, 6, 2);
    p.setPen(Qt::black);
    QFont f = p.font();
    f.setPixelSize(9);
    f.setBold(true);
    p.setFont(f);
    p.drawText(QRect(1, 4, 14, 11), Qt::AlignCenter, QString::number(n));
    return QIcon(pm);
}

// favorites.bmp: images of 16x16 side by side; aqua is transparent.
QList<QIcon> stripIcons(const QString& file) {
    QList<QIcon> out;
    QPixmap strip(file);
    // A missing or unreadable file gives an empty list, which the constructor treats as having no
    // strip.
    if (strip.isNull()) return out;
    const int side = 16;
    QImage image = strip.toImage();
    const QBitmap mask = QBitmap::fromImage(image.createMaskFromColor(qRgb(0, 255, 255), Qt::MaskInColor));
    strip.setMask(mask);
    // Only whole 16-pixel columns are taken, and at most kFavoriteCount of them. A strip 72 pixels
    // wide gives 4 images: 4*16=64 fits, 5*16=80 does not. Each image is at most 16 pixels high.
    for (int i = 0; i < kFavoriteCount && (i + 1) * side <= strip.width(); ++i)
        out.append(QIcon(strip.copy(i * side, 0, side, std::min(side, strip.height()))));
    return out;
}


}  // namespace

FavoritesBar::FavoritesBar(const QString& imageFolder, QWidget* parent) : QWidget(parent), popup_(new QMenu(this)) {
    setObjectName(QStringLiteral("FavoritesBar"));
    setAcceptDrops(true);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(1);
    // With no image folder no file is read, and every button gets a drawn icon.
    const QList<QIcon> strip =
        imageFolder.isEmpty() ? QList<QIcon>() : stripIcons(imageFolder + QStringLiteral("/favorites.bmp"));
    for (int i = 1; i <= kFavoriteCount; ++i) {
        auto* b = new QToolButton(this);
        b->setObjectName(QStringLiteral("sbtnFav%1").arg(i));
        b->setAutoRaise(true);
        // The strip is used only when it has exactly one image per button. A short strip, such as
        // the 4-image one, gives drawn numbered icons on every button, not a mix.
        b->setIcon(strip.size() == kFavoriteCount ? strip[i - 1] : numberedFolderIcon(i));
        // i is captured by value, so each button opens its own 1-based favourite.
        connect(b, &QToolButton::clicked, this, [this, i] { openFavorite(i); });
        buttons_[i - 1] = b;
        layout->addWidget(b);
        // showHint reads buttons_[i - 1], so it may run only after that slot is filled.
        showHint(i);
    }
    popup_->setObjectName(QStringLiteral("FavoritePopupMenu"));
    for (int i = 1; i <= kFavoriteCount; ++i) {
        // The actions are added in favourite order, and dropPaths relies on that order to give
        // action i the status tip for favourite i + 1.
        QAction* a = popup_->addAction(QStringLiteral("Set Favorite %1").arg(i));
        connect(a, &QAction::triggered, this, [this, i] {
            // The folder held from the last accepted drop goes to favourite i. The tips are then
            // redrawn, because the hint has changed.
            core_.assignPending(i);
            showHint(i);
        });
    }
    // The default opens the menu at the pointer without blocking.
    openPopup = [](QMenu* menu) { menu->popup(QCursor::pos()); };
}

QString FavoritesBar::hint(int i) const { return qs(core_.hint(i)); }

void FavoritesBar::setHint(int i, const QString& hint) {
    core_.setHint(i, hint.toStdString());
    showHint(i);
}

void FavoritesBar::showHint(int i) {
    // "short|long": the short text is the tooltip, the long one the status tip.
    const QString h = hint(i);
    // A hint "Work|The work folder" gives the tooltip "Work" and the status tip "The work folder".
    // Without a bar, both tips get the whole hint.
    const qsizetype bar = h.indexOf(u'|');
    buttons_[i - 1]->setToolTip(bar < 0 ? h : h.left(bar));
    buttons_[i - 1]->setStatusTip(bar < 0 ? h : h.mid(bar + 1));
}

void FavoritesBar::tell(const QString& text) {
    QApplication::beep();
    // The beep always sounds. The text appears only when prompts have been set.
    if (prompts_) prompts_->information(QApplication::applicationDisplayName().toStdString(), text.toStdString());
}

void FavoritesBar::openFavorite(int i) {
    // Numbers outside 1..kFavoriteCount are ignored, so a stray shortcut does nothing.
    if (i < 1 || i > kFavoriteCount) return;
    const FavoriteOutcome out = core_.click(i);
    if (out.folder) emit favoriteChosen(qs(*out.folder));
    else tell(qs(out.message));
}

void FavoritesBar::dropPaths(const QStringList& paths) {
    std::vector<std::string> list;
    for (const QString& p : paths) list.push_back(p.toStdString());
    // An empty string means the core accepted the paths and now holds them for assignPending.
    const std::string refusal = core_.drop(list);
    if (!refusal.empty()) {
        tell(qs(refusal));
        return;
    }
    const auto hints = core_.setEntryHints();
    const QList<QAction*> actions = popup_->actions();
    // Bounded by both counts, so a menu with fewer actions than favourites is not overrun.
    for (int i = 0; i < kFavoriteCount && i < actions.size(); ++i) actions[i]->setStatusTip(qs(hints[size_t(i)]));
    // When openPopup is empty, no menu opens, but the core still holds the dropped paths.
    if (openPopup) openPopup(popup_);
}

void FavoritesBar::acceptDropsOn(QWidget* widget) {
    widget->setAcceptDrops(true);
    widget->installEventFilter(this);
}

bool FavoritesBar::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    // Returning true consumes the event, so the watched widget's own drag handling never runs.
    case QEvent::DragEnter: dragEnterEvent(static_cast<QDragEnterEvent*>(event)); return true;
    case QEvent::DragMove: dragMoveEvent(static_cast<QDragMoveEvent*>(event)); return true;
    case QEvent::Drop: dropEvent(static_cast<QDropEvent*>(event)); return true;
    default: return QWidget::eventFilter(watched, event);
    }
}

void FavoritesBar::dragEnterEvent(QDragEnterEvent* e) {
    // Only drags that carry URLs are accepted. Others get no drop.
    if (e->mimeData()->hasUrls()) e->acceptProposedAction();
}

void FavoritesBar::dragMoveEvent(QDragMoveEvent* e) {
    if (e->mimeData()->hasUrls()) e->acceptProposedAction();
}

void FavoritesBar::dropEvent(QDropEvent* e) {
    const QStringList paths = base::qt::droppedPaths(e->mimeData());
    // The drop is accepted even when it gives no paths. Whether to refuse it is left to the core.
    e->acceptProposedAction();
    // The message or pop-up comes after the drag has finished.
    QMetaObject::invokeMethod(this, [this, paths] { dropPaths(paths); }, Qt::QueuedConnection);
}

}  // namespace panes
