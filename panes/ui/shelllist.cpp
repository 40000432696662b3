/*
 * Shows a FileListModel in either a details tree or a list view, stacked so that only one is
 * visible. Both views share one selection model, so the selection survives a switch. applyView
 * picks the view: thumbnails first, then the style. Columns fit the viewport after each load and
 * on resize until the user resizes a column or keepColumnWidths is called. A delegate draws grid
 * lines and limits the selection highlight to the name cell unless row select is on.
 */
#include "panes/ui/shelllist.h"

#include "panes/ui/filelistmodel.h"

#include <QEvent>
#include <QHeaderView>
#include <QListView>
#include <QPainter>
#include <QStackedWidget>
#include <QStyledItemDelegate>
#include <QTreeView>
#include <QVBoxLayout>
#include <algorithm>

namespace panes {

// Grid lines, and the selection painted on the name only unless whole rows are selected.
class ListDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    bool grid = false;
    bool rowSelect = false;

    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QStyleOptionViewItem opt(option);
        // Clearing the selected state on the other cells leaves the highlight on the name only.
        if (!rowSelect && index.column() != ColName) opt.state &= ~QStyle::State_Selected;
        QStyledItemDelegate::paint(p, opt, index);
        if (grid) {
            p->save();
            p->setPen(option.palette.color(QPalette::Mid));
            p->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());
            // Draws the bottom and right edges of each cell, which together form the grid.
            p->drawLine(option.rect.topRight(), option.rect.bottomRight());
            p->restore();
        }
    }
};

ShellList::ShellList(FileListModel* model, QWidget* parent)
    : QWidget(parent), model_(model), stack_(new QStackedWidget(this)), details_(new QTreeView),
      icons_(new QListView), delegate_(new ListDelegate(this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(stack_);

    details_->setObjectName(QStringLiteral("details"));
    details_->setModel(model_);
    details_->setRootIsDecorated(false);
    details_->setItemsExpandable(false);
    // Equal row heights let the view lay out a very large number of rows cheaply.
    details_->setUniformRowHeights(true);  // keeps a hundred thousand rows cheap to lay out
    details_->setAlternatingRowColors(true);
    details_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    details_->setSelectionBehavior(QAbstractItemView::SelectRows);
    details_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    details_->setItemDelegate(delegate_);
    details_->setAllColumnsShowFocus(true);
    details_->header()->setSectionsClickable(true);
    details_->header()->setSortIndicatorShown(true);
    details_->header()->setStretchLastSection(false);
    const int widths[ColumnCount] = {220, 90, 140, 140};
    for (int c = 0; c < ColumnCount; ++c) details_->header()->resizeSection(c, widths[c]);

    icons_->setObjectName(QStringLiteral("icons"));
    icons_->setModel(model_);
    // Shares the details view's selection model, so both views show the same selection.
    icons_->setSelectionModel(details_->selectionModel());
    icons_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    icons_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    icons_->setLayoutMode(QListView::Batched);  // lays out large folders in steps
    icons_->setBatchSize(2000);
    icons_->setResizeMode(QListView::Adjust);
    icons_->setMovement(QListView::Static);

    stack_->addWidget(details_);
    stack_->addWidget(icons_);
    applyView();

    // Until widths are stored or the user sets one, the columns fit the list.
    connect(model_, &FileListModel::loadFinished, this, [this] { fitColumns(); });
    // A user's resize turns fitting off for good. Resizes made by fitColumns itself are ignored
    // through fitting_.
    connect(details_->header(), &QHeaderView::sectionResized, this, [this] {
        if (!fitting_) fitColumns_ = false;
    });
    // Resizes of the details viewport reach eventFilter, which refits the columns.
    details_->viewport()->installEventFilter(this);
}

void ShellList::keepColumnWidths() { fitColumns_ = false; }

void ShellList::fitColumns() {
    // fitting_ also stops a resize during fitting from re-entering through the event filter.
    if (!fitColumns_ || fitting_) return;
    fitting_ = true;
    QHeaderView* h = details_->header();
    int others = 0;
    for (int c = 1; c < h->count(); ++c) {
        details_->resizeColumnToContents(c);
        others += h->sectionSize(c);
    }
    // The Name column takes what is left, never less than its own caption and a few letters.
    const int least = h->sectionSizeHint(0) + 60;
    // For example, a viewport of 700 with other columns totalling 370 gives the name column 330;
    // with a caption hint of 80, it would never go below 140.
    h->resizeSection(0, std::max(least, details_->viewport()->width() - others));
    fitting_ = false;
}

bool ShellList::eventFilter(QObject* watched, QEvent* event) {
    if (watched == details_->viewport() && event->type() == QEvent::Resize) fitColumns();
    return QWidget::eventFilter(watched, event);
}

QItemSelectionModel* ShellList::selectionModel() const { return details_->selectionModel(); }

QAbstractItemView* ShellList::currentView() const {
    return stack_->currentWidget() == details_ ? static_cast<QAbstractItemView*>(details_) : icons_;
}

QHeaderView* ShellList::header() const { return details_->header(); }

void ShellList::setViewStyle(int style) {
    // Out-of-range styles are ignored, and the current style is kept.
    if (style < LargeIcons || style > Details) return;
    style_ = style;
    applyView();
}

void ShellList::setThumbnails(bool on, int size) {
    thumbnails_ = on;
    thumbSize_ = size;
    applyView();
}

void ShellList::applyView() {
    // Focus is moved to whichever view ends up shown, if the old one had it.
    const bool hadFocus = currentView()->hasFocus();
    // Thumbnails take priority over the style. The grid adds room for captions: a size of 200
    // gives cells of 224 by 236.
    if (thumbnails_) {
        icons_->setViewMode(QListView::IconMode);
        icons_->setFlow(QListView::LeftToRight);
        icons_->setWrapping(true);
        icons_->setIconSize(QSize(thumbSize_, thumbSize_));
        icons_->setGridSize(QSize(thumbSize_ + 24, thumbSize_ + 36));
        icons_->setSpacing(0);
        stack_->setCurrentWidget(icons_);
    } else if (style_ == Details) {
        stack_->setCurrentWidget(details_);
    } else {
        // Large icons use icon mode on a 96 by 64 grid. List flows top to bottom in wrapped
        // columns, and small icons flow left to right.
        const bool large = style_ == LargeIcons;
        icons_->setViewMode(large ? QListView::IconMode : QListView::ListMode);
        icons_->setFlow(style_ == List ? QListView::TopToBottom : QListView::LeftToRight);
        icons_->setWrapping(true);
        icons_->setIconSize(large ? QSize(32, 32) : QSize(16, 16));
        icons_->setGridSize(large ? QSize(96, 64) : QSize());
        icons_->setSpacing(large ? 0 : 2);
        stack_->setCurrentWidget(icons_);
    }
    if (hadFocus) currentView()->setFocus();
}

void ShellList::setGridLines(bool on) {
    delegate_->grid = on;
    details_->viewport()->update();
}

bool ShellList::gridLines() const { return delegate_->grid; }

void ShellList::setRowSelect(bool on) {
    delegate_->rowSelect = on;
    details_->viewport()->update();
}

bool ShellList::rowSelect() const { return delegate_->rowSelect; }

void ShellList::setRowColor(const QColor& color) {
    // Qt paints rows 1, 3, 5, ... with the alternate base: the odd rows.
    QPalette pal = details_->palette();
    pal.setColor(QPalette::AlternateBase, color);
    details_->setPalette(pal);
}

QColor ShellList::rowColor() const { return details_->palette().color(QPalette::AlternateBase); }

// Each range covering the name column adds all its rows; sorting and removing repeats joins ranges
// that overlap, such as rows 2–4 and 3–5 giving 2, 3, 4, 5.
QList<int> ShellList::selectedRows() const {
    // Ranges rather than indexes: "select all" on a large folder is one range.
    // The icon view selects the name column only, so a row counts when its name is selected.
    QList<int> rows;
    for (const QItemSelectionRange& r : selectionModel()->selection())
        if (r.left() <= ColName && r.right() >= ColName)
            for (int row = r.top(); row <= r.bottom(); ++row) rows.append(row);
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}

// Acts on the visible view; since the views share one selection model, both end up fully selected.
void ShellList::selectAll() { currentView()->selectAll(); }

}  // namespace panes
