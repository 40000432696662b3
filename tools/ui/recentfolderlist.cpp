/*
 * A single-column QTreeWidget for recent folders. It fills its rows from a string list, reports
 * the selected row as an index, and draws an optional line under each row after the normal paint.
 * It emits leftPressed and keyReleased only after the base class has handled the event, so
 * listeners already see the updated selection.
 */
#include "tools/ui/recentfolderlist.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace tools::ui {

RecentFolderList::RecentFolderList(QWidget* parent) : QTreeWidget(parent) {
    setColumnCount(1);
    setHeaderLabels({QStringLiteral("Recent Folders")});
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setAlternatingRowColors(true);
    setTextElideMode(Qt::ElideMiddle);
    // The one column always fills the list, whatever its width.
    header()->setStretchLastSection(true);
    header()->setSectionsMovable(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

void RecentFolderList::setGridLines(bool on) {
    // An unchanged value skips the repaint; a change repaints the viewport, because drawRow reads
    // gridLines_ on every paint.
    if (on == gridLines_) return;
    gridLines_ = on;
    viewport()->update();
}

void RecentFolderList::setRowColor(const QColor& color) {
    QPalette pal = palette();
    // Only AlternateBase changes, and with alternating row colours on, that tints every second
    // row.
    pal.setColor(QPalette::AlternateBase, color);
    setPalette(pal);
}

void RecentFolderList::setFolders(const QStringList& folders) {
    // clear() removes the old rows, then the new ones are added in a single call in list order; an
    // empty list leaves the list empty.
    clear();
    QList<QTreeWidgetItem*> items;
    items.reserve(folders.size());
    for (const QString& folder : folders) items.append(new QTreeWidgetItem(QStringList{folder}));
    addTopLevelItems(items);
}

int RecentFolderList::selectedRow() const {
    const QList<QTreeWidgetItem*> selected = selectedItems();
    // Single selection allows at most one item, and its top-level index is its row, so the third
    // folder gives 2.
    return selected.isEmpty() ? -1 : indexOfTopLevelItem(selected.first());
}

void RecentFolderList::mousePressEvent(QMouseEvent* event) {
    QTreeWidget::mousePressEvent(event);
    if (event->button() == Qt::LeftButton) emit leftPressed();
}

void RecentFolderList::keyReleaseEvent(QKeyEvent* event) {
    QTreeWidget::keyReleaseEvent(event);
    emit keyReleased();
}

void RecentFolderList::drawRow(QPainter* painter, const QStyleOptionViewItem& option,
                               const QModelIndex& index) const {
    QTreeWidget::drawRow(painter, option, index);
    // The line is drawn along the row's bottom edge in the palette's Mid colour; the painter is
    // saved and restored so that its pen does not carry over to later rows.
    if (!gridLines_) return;
    painter->save();
    painter->setPen(option.palette.color(QPalette::Mid));
    const QRect r = option.rect;
    painter->drawLine(r.left(), r.bottom(), r.right(), r.bottom());
    painter->restore();
}

}  // namespace tools::ui
