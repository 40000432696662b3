/*
 * A QListView over a LauncherListModel whose look switches between an icon grid and a compact
 * wrapped list. Launches come from Enter, a double click, or a single click matched across press
 * and release, and drops are taken only when droppedPaths finds paths. Results leave through
 * launchRequested and filesDropped, leaving their handling to the owner.
 */
#include "launch/ui/shortcutlist.h"

#include "base/qt/droppedpaths.h"
#include "launch/ui/launcherlistmodel.h"

#include <QDragEnterEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <algorithm>

namespace launch::ui {

ShortcutList::ShortcutList(LauncherListModel* model, QWidget* parent) : QListView(parent), model_(model) {
    setModel(model);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setAcceptDrops(true);
    setDropIndicatorShown(false);
    setResizeMode(QListView::Adjust);
    // Applies the large-icon layout here so large_ and the view agree from the start.
    setLargeIcons(true);
}

void ShortcutList::setLargeIcons(bool on) {
    large_ = on;
    if (on) {
        setViewMode(QListView::IconMode);
        setFlow(QListView::LeftToRight);
        setIconSize({32, 32});
        setGridSize({96, 68});
        setSpacing(4);
        setWordWrap(true);
    } else {
        setViewMode(QListView::ListMode);
        setFlow(QListView::TopToBottom);  // columns, as a list view lays them out
        setIconSize({16, 16});
        setGridSize({});
        setSpacing(2);
        setWordWrap(false);
    }
    // Wrapping is on in both modes: icons wrap into rows, and the top-to-bottom list wraps into
    // columns.
    setWrapping(true);
    setMovement(QListView::Static);
    // A static list turns drops off and item dragging on: drops are what it takes.
    setDragEnabled(false);
    // Drop events arrive at the viewport, so it must accept drops itself.
    viewport()->setAcceptDrops(true);
}

void ShortcutList::setSingleClick(bool on) {
    singleClick_ = on;
    // Tracking makes mouseMoveEvent fire without a button held, which the hand cursor needs;
    // WA_Hover lets the style highlight the item under the pointer.
    setMouseTracking(on);
    setAttribute(Qt::WA_Hover, on);
    if (!on) unsetCursor();
}

void ShortcutList::setAppearance(const QColor& background, const QColor& text, const QFont& font) {
    QPalette p = palette();
    p.setColor(QPalette::Base, background);
    p.setColor(QPalette::Text, text);
    setPalette(p);
    setFont(font);
}

QStringList ShortcutList::selectedPaths() const {
    QModelIndexList rows = selectionModel()->selectedIndexes();
    // selectedIndexes follows selection order, so it is sorted by row: Ctrl-clicking row 3 and
    // then row 1 gives the paths of rows 1 and 3.
    std::sort(rows.begin(), rows.end(), [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
    QStringList out;
    for (const QModelIndex& i : rows) out << model_->pathAt(i);
    return out;
}

void ShortcutList::launchSelection(bool byEnter) {
    const QStringList paths = selectedPaths();
    // With nothing selected, no launch is requested.
    if (!paths.isEmpty()) emit launchRequested(paths, byEnter);
}

void ShortcutList::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        launchSelection(true);
        event->accept();
        return;
    }
    QListView::keyPressEvent(event);
}

void ShortcutList::mousePressEvent(QMouseEvent* event) {
    // The pressed item is kept so a release over a different item does not launch; a persistent
    // index follows model changes.
    pressed_ = indexAt(event->position().toPoint());
    QListView::mousePressEvent(event);
}

void ShortcutList::mouseReleaseEvent(QMouseEvent* event) {
    QListView::mouseReleaseEvent(event);
    // The flag is read and cleared on every release, so it covers only the release that directly
    // follows a double click.
    const bool endsDoubleClick = releaseEndsDoubleClick_;
    releaseEndsDoubleClick_ = false;
    // In single-click mode the first click of a double click has launched
    // already; its second half does nothing more.
    if (!singleClick_ || endsDoubleClick || event->button() != Qt::LeftButton) return;
    const QModelIndex at = indexAt(event->position().toPoint());
    // A Shift or Ctrl click only changes the selection.
    if (at.isValid() && at == pressed_ && !(event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier)))
        launchSelection(false);
}

void ShortcutList::mouseDoubleClickEvent(QMouseEvent* event) {
    QListView::mouseDoubleClickEvent(event);
    if (event->button() != Qt::LeftButton || !indexAt(event->position().toPoint()).isValid()) return;
    // A double click arrives as press, release, double click, release; in single-click mode the
    // first release has launched, so this flag makes the last release do nothing.
    if (singleClick_) releaseEndsDoubleClick_ = true;
    else launchSelection(false);
}

void ShortcutList::mouseMoveEvent(QMouseEvent* event) {
    QListView::mouseMoveEvent(event);
    if (!singleClick_) return;
    // The hand cursor shows only over an item and is cleared elsewhere and on leaving.
    if (indexAt(event->position().toPoint()).isValid()) viewport()->setCursor(Qt::PointingHandCursor);
    else viewport()->unsetCursor();
}

void ShortcutList::leaveEvent(QEvent* event) {
    viewport()->unsetCursor();
    QListView::leaveEvent(event);
}

void ShortcutList::dragEnterEvent(QDragEnterEvent* event) {
    // Drags are accepted only when the data holds at least one path.
    if (!base::qt::droppedPaths(event->mimeData()).isEmpty()) event->acceptProposedAction();
    else event->ignore();
}

void ShortcutList::dragMoveEvent(QDragMoveEvent* event) {
    if (!base::qt::droppedPaths(event->mimeData()).isEmpty()) event->acceptProposedAction();
    else event->ignore();
}

void ShortcutList::dropEvent(QDropEvent* event) {
    const QStringList paths = base::qt::droppedPaths(event->mimeData());
    if (paths.isEmpty()) return event->ignore();
    // The dropped items stay where they are: a link if the source offers one,
    // else a copy, never a move the source might finish by deleting them.
    if (event->possibleActions() & Qt::LinkAction) event->setDropAction(Qt::LinkAction);
    else if (event->possibleActions() & Qt::CopyAction) event->setDropAction(Qt::CopyAction);
    else event->setDropAction(event->proposedAction());
    event->accept();
    emit filesDropped(paths);
}

}  // namespace launch::ui
