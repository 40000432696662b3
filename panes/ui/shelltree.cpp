/*
 * Shows a folder tree over a read-only ComputerFolderModel and turns each change of the current
 * node into a folderSelected signal. selectFolder opens the parents, makes the node current and
 * stores its path in scrollTarget_. The model reads folders in the background, so the
 * directoryLoaded handler keeps expanding and scrolling toward that target as each folder on its
 * path is read. It clears the target once the target's own folder, or its parent, has been read.
 */
#include "panes/ui/shelltree.h"

#include "tools/ui/computerfoldermodel.h"

#include <QHeaderView>
#include <QTimer>

namespace panes {

ShellTree::ShellTree(QWidget* parent) : QTreeView(parent), model_(new tools::ui::ComputerFolderModel(this)) {
    model_->setReadOnly(true);
    setModel(model_);
    setHeaderHidden(true);
    setUniformRowHeights(true);
    setEditTriggers(NoEditTriggers);
    setSelectionMode(SingleSelection);
    header()->setStretchLastSection(true);
    expand(model_->computerIndex());
    connect(model_, &tools::ui::ComputerFolderModel::directoryLoaded, this, [this](const QString& path) {
        // Only loads of folders on the target's path matter. A '/' is appended to both sides so
        // that "/home/ab" does not count as lying inside "/home/a"; "/" is compared as it is
        // because it already ends in a slash. For example, target "/home/a" and loaded "/home"
        // give "/home/a/", which starts with "/home/", so the handler goes on.
        if (scrollTarget_.isEmpty() || !(scrollTarget_ + u'/').startsWith(path == QLatin1String("/") ? path : path + u'/'))
            return;
        const QModelIndex target = model_->indexForPath(scrollTarget_, currentIndex());
        if (!target.isValid()) return;
        for (QModelIndex p = target.parent(); p.isValid(); p = p.parent()) expand(p);
        // The model sorts the new rows a moment after it reports them read.
        QTimer::singleShot(60, this, [this] {
            if (currentIndex().isValid()) scrollTo(currentIndex(), PositionAtCenter);
        });
        // Once the target's own folder or its parent has been read, the target's row exists, so
        // later loads stop moving the view.
        if (path == scrollTarget_ || target.parent() == model_->indexForPath(path, currentIndex())) scrollTarget_.clear();
    });
}

bool ShellTree::selectFolder(const QString& folder) {
    // An empty path maps to the Computer node rather than being looked up.
    const QModelIndex index = folder.isEmpty() ? model_->computerIndex() : model_->indexForPath(folder, currentIndex());
    if (!index.isValid()) return false;
    // The model reads folders in the background: open the parents now and scroll
    // again as each of them has been read, so the selected node ends up in view.
    for (QModelIndex p = index.parent(); p.isValid(); p = p.parent()) expand(p);
    scrollTarget_ = folder;
    // setCurrentIndex reaches currentChanged below, which emits folderSelected.
    if (index != currentIndex()) setCurrentIndex(index);
    scrollTo(index);
    return true;
}

QString ShellTree::selectedFolder() const { return model_->filePath(currentIndex()); }

// False when nothing is selected as well, since an invalid index has an invalid parent.
bool ShellTree::selectedHasParent() const { return currentIndex().parent().isValid(); }

void ShellTree::setShowHidden(bool on) { model_->setShowHidden(on); }

bool ShellTree::showHidden() const { return model_->showHidden(); }

void ShellTree::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QTreeView::currentChanged(current, previous);
    if (!current.isValid()) return;
    // The node is expanded before folderSelected is emitted.
    if (expandOnSelect_) expand(current);
    emit folderSelected(model_->filePath(current));
}

}  // namespace panes
