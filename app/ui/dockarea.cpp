/*
 * Implements toolbars that move between docks by drag and drop, and the docks that hold them in
 * rows. A grip at the start of each toolbar starts a drag whose mime data carries only the
 * toolbar's object name; the dock under the drop looks the toolbar up by that name in the window,
 * checks the accept rule and docks it at the drop point. Docking reparents the bar into a row
 * widget, stores its wanted position in the "dockPos" property and orders the row again; undocking
 * deletes rows left empty. A toolbar finds its dock by walking up its parents, so no link is
 * stored.
 */
#include "app/ui/dockarea.h"

#include "app/core/docklayout.h"
#include "app/ui/wrappingrow.h"

#include <QApplication>
#include <QBoxLayout>
#include <QContextMenuEvent>
#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <algorithm>

namespace app::ui {
namespace {

// The grip at the start of a toolbar: pressing and moving it starts a drag.
class ToolbarGrip : public QWidget {
public:
    explicit ToolbarGrip(OrvoToolbar* toolbar) : QWidget(toolbar), toolbar_(toolbar) {
        setFixedSize(8, 20);
        setCursor(Qt::SizeAllCursor);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        QStyleOption opt;
        opt.initFrom(this);
        opt.state |= QStyle::State_Horizontal;
        style()->drawPrimitive(QStyle::PE_IndicatorToolBarHandle, &opt, &p, this);
    }
    void mousePressEvent(QMouseEvent* e) override { pressPos_ = e->pos(); }
    void mouseMoveEvent(QMouseEvent* e) override {
        if (!(e->buttons() & Qt::LeftButton)) return;
        // Moves shorter than the platform's drag distance count as clicks, not drags.
        if ((e->pos() - pressPos_).manhattanLength() < QApplication::startDragDistance()) return;
        auto* mime = new QMimeData;
        // Only the name travels; the drop side finds the bar with findChild, which returns a
        // single match, so bar names need to differ within the window.
        mime->setData(DockArea::kMimeType, toolbar_->objectName().toUtf8());
        auto* drag = new QDrag(toolbar_);
        drag->setMimeData(mime);
        drag->setPixmap(toolbar_->grab());
        // The drop handler of the target dock does the moving; nothing here acts on the result.
        drag->exec(Qt::MoveAction);
    }

private:
    OrvoToolbar* toolbar_;
    QPoint pressPos_;
};

}  // namespace

OrvoToolbar::OrvoToolbar(const QString& name, const QString& title, QWidget* parent) : QToolBar(title, parent) {
    setObjectName(name);
    // Qt's own moving and floating are turned off because the grip and DockArea do this work.
    setMovable(false);
    setFloatable(false);
    setIconSize(QSize(16, 16));
    setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    addWidget(new ToolbarGrip(this));
}

void OrvoToolbar::setShown(bool on) {
    shown_ = on;
    // Outside a dock the visibility is left as it is; dockToolbar applies the stored flag once the
    // bar is docked.
    if (dock()) setVisible(on);
}

DockArea* OrvoToolbar::dock() const {
    // Walks up the parents because the direct parent is a row widget, not the dock.
    for (QWidget* w = parentWidget(); w; w = w->parentWidget())
        if (auto* d = qobject_cast<DockArea*>(w)) return d;
    return nullptr;
}

void OrvoToolbar::contextMenuEvent(QContextMenuEvent* e) { emit contextMenuAsked(e->globalPos()); }

DockArea::DockArea(const QString& name, Qt::Orientation orientation, QWidget* parent)
    : QWidget(parent), orientation_(orientation) {
    setObjectName(name);
    setAcceptDrops(true);
    // Rows stack across the dock's orientation: a horizontal dock has rows one
    // above the other, a vertical dock has columns side by side.
    rowsLayout_ = new QBoxLayout(orientation == Qt::Horizontal ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight, this);
    rowsLayout_->setContentsMargins(0, 0, 0, 0);
    rowsLayout_->setSpacing(0);
    // A horizontal dock grows by a line when its bars wrap.
    setSizePolicy(orientation == Qt::Horizontal ? QSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred)
                                                : QSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred));
    setMinimumSize(orientation == Qt::Horizontal ? QSize(0, 4) : QSize(4, 0));
}

bool DockArea::accepts(const OrvoToolbar* toolbar) const {
    // The rule compares the dock's and the toolbar's object names; a null toolbar, as from an
    // unknown drag, is refused.
    return toolbar && app::dockAccepts(objectName().toStdString(), toolbar->objectName().toStdString());
}

DockArea::Row& DockArea::rowAt(int index) {
    // Appends rows until the index exists. With one row and index 1, one row is added; dockToolbar
    // clamps first, so it adds at most one.
    while (int(rows_.size()) <= index) {
        auto* w = new QWidget(this);
        QLayout* l = nullptr;
        if (orientation_ == Qt::Horizontal) {
            l = new WrappingRow(w);
        } else {
            auto* box = new QBoxLayout(QBoxLayout::TopToBottom, w);
            box->setContentsMargins(0, 0, 0, 0);
            box->setSpacing(2);
            // The trailing stretch keeps a column's bars at its top; relayoutRow inserts bars
            // before it by index.
            box->addStretch(1);
            l = box;
        }
        rowsLayout_->addWidget(w);
        rows_.push_back({w, l});
    }
    return rows_[size_t(index)];
}

bool DockArea::dockToolbar(OrvoToolbar* toolbar, int row, int pos) {
    if (!accepts(toolbar)) return false;
    // Leaving the old dock first lets that dock delete a row the bar leaves empty.
    if (DockArea* old = toolbar->dock()) old->undock(toolbar);
    // Negative rows become row 0; any row past the end becomes one new row appended at the end.
    row = std::clamp(row, 0, int(rows_.size()));
    Row& r = rowAt(row);
    toolbar->setOrientation(orientation_);
    // In a horizontal dock a bar that does not fit wraps; only a bar wider than the
    // dock is narrowed, and its extension button offers the rest.
    toolbar->setSizePolicy(orientation_ == Qt::Horizontal ? QSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred)
                                                          : QSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred));
    // The position is a pixel offset used only for ordering; negative values become 0.
    toolbar->setProperty("dockPos", std::max(0, pos));
    toolbar->setParent(r.widget);
    toolbar->setLastDock(objectName());
    relayoutRow(r);
    // Reparenting hides a widget, so the user's shown flag is applied again after the move.
    toolbar->setVisible(toolbar->isShown());
    return true;
}

void DockArea::undock(OrvoToolbar* toolbar) {
    for (Row& r : rows_) {
        // Every row is checked, and any that holds the bar gives it up before empty rows are
        // dropped.
        if (toolbar->parentWidget() == r.widget) {
            r.layout->removeWidget(toolbar);
            toolbar->setParent(nullptr);
        }
    }
    dropEmptyRows();
}

void DockArea::relayoutRow(Row& row) {
    // Toolbars in a row are ordered by their position.
    std::vector<OrvoToolbar*> bars;
    for (QObject* c : row.widget->children())
        if (auto* t = qobject_cast<OrvoToolbar*>(c)) bars.push_back(t);
    // A stable sort keeps bars with equal positions in their current child order.
    std::stable_sort(bars.begin(), bars.end(), [](auto* a, auto* b) {
        return a->property("dockPos").toInt() < b->property("dockPos").toInt();
    });
    for (auto* t : bars) row.layout->removeWidget(t);
    if (auto* box = qobject_cast<QBoxLayout*>(row.layout)) {
        // Inserting by index places the bars ahead of the trailing stretch in sorted order.
        for (size_t i = 0; i < bars.size(); ++i) box->insertWidget(int(i), bars[i]);
    } else {
        for (auto* t : bars) row.layout->addWidget(t);  // the wrapping row orders by position itself
    }
}

void DockArea::dropEmptyRows() {
    for (auto it = rows_.begin(); it != rows_.end();) {
        bool empty = true;
        for (QObject* c : it->widget->children())
            if (qobject_cast<OrvoToolbar*>(c)) empty = false;
        if (empty) {
            // Deleting the row widget also deletes its layout, which is owned by the widget.
            delete it->widget;
            it = rows_.erase(it);
        } else {
            ++it;
        }
    }
}

int DockArea::rowOf(const OrvoToolbar* toolbar) const {
    for (size_t i = 0; i < rows_.size(); ++i)
        if (toolbar->parentWidget() == rows_[i].widget) return int(i);
    // -1 means the bar is not in this dock.
    return -1;
}

int DockArea::posOf(const OrvoToolbar* toolbar) const {
    // Before the dock is laid out on screen the position given at docking stands.
    if (!toolbar->isVisible()) return toolbar->property("dockPos").toInt();
    // Once the bar is shown, its live coordinate along the row is reported, and this can differ
    // from dockPos after wrapping.
    return orientation_ == Qt::Horizontal ? toolbar->x() : toolbar->y();
}

std::vector<OrvoToolbar*> DockArea::toolbars() const {
    std::vector<OrvoToolbar*> out;
    for (const Row& r : rows_)
        for (QObject* c : r.widget->children())
            if (auto* t = qobject_cast<OrvoToolbar*>(c)) out.push_back(t);
    return out;
}

OrvoToolbar* DockArea::toolbarFromDrag(const QMimeData* mime) const {
    if (!mime->hasFormat(kMimeType)) return nullptr;
    const QString name = QString::fromUtf8(mime->data(kMimeType));
    // Searches the whole window, so a bar coming from another dock is found.
    return window()->findChild<OrvoToolbar*>(name);
}

void DockArea::dragEnterEvent(QDragEnterEvent* e) {
    if (accepts(toolbarFromDrag(e->mimeData()))) e->acceptProposedAction();
}

void DockArea::dragMoveEvent(QDragMoveEvent* e) {
    if (accepts(toolbarFromDrag(e->mimeData()))) e->acceptProposedAction();
    else e->ignore();
}

void DockArea::dropEvent(QDropEvent* e) {
    OrvoToolbar* bar = toolbarFromDrag(e->mimeData());
    if (!accepts(bar)) return;
    const QPoint p = e->position().toPoint();
    int row = int(rows_.size());  // beyond the last row: a new row
    for (size_t i = 0; i < rows_.size(); ++i)
        if (rows_[i].widget->geometry().contains(p)) row = int(i);
    // The coordinate along the row becomes dockPos, so the bar lands among the others by where it
    // was dropped.
    dockToolbar(bar, row, orientation_ == Qt::Horizontal ? p.x() : p.y());
    e->acceptProposedAction();
}

void DockArea::contextMenuEvent(QContextMenuEvent* e) { emit contextMenuAsked(e->globalPos()); }

}  // namespace app::ui
