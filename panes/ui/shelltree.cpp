#include "panes/ui/shelltree.h"

#include <QFileIconProvider>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QTimer>

namespace panes {

namespace {
// Without an icon theme the model shows no icons unless it has a provider.
QFileIconProvider* sharedIconProvider() {
    static QFileIconProvider provider;
    return &provider;
}
}  // namespace

ShellTree::ShellTree(QWidget* parent) : QTreeView(parent), model_(new QFileSystemModel(this)) {
    model_->setIconProvider(sharedIconProvider());
    model_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives | QDir::Hidden | QDir::System);
    model_->setReadOnly(true);
    model_->setRootPath(QStringLiteral("/"));
    setModel(model_);
    for (int c = 1; c < model_->columnCount(); ++c) hideColumn(c);
    setHeaderHidden(true);
    setUniformRowHeights(true);
    setEditTriggers(NoEditTriggers);
    setSelectionMode(SingleSelection);
    header()->setStretchLastSection(true);
    connect(model_, &QFileSystemModel::directoryLoaded, this, [this](const QString& path) {
        if (scrollTarget_.isEmpty() || !(scrollTarget_ + u'/').startsWith(path == QLatin1String("/") ? path : path + u'/'))
            return;
        const QModelIndex target = model_->index(scrollTarget_);
        if (!target.isValid()) return;
        for (QModelIndex p = target.parent(); p.isValid(); p = p.parent()) expand(p);
        // The model sorts the new rows a moment after it reports them read.
        QTimer::singleShot(60, this, [this] {
            if (currentIndex().isValid()) scrollTo(currentIndex(), PositionAtCenter);
        });
        if (path == scrollTarget_ || target.parent() == model_->index(path)) scrollTarget_.clear();
    });
}

bool ShellTree::selectFolder(const QString& folder) {
    const QModelIndex index = model_->index(folder);
    if (!index.isValid() || !model_->isDir(index)) return false;
    // The model reads folders in the background: open the parents now and scroll
    // again as each of them has been read, so the selected node ends up in view.
    for (QModelIndex p = index.parent(); p.isValid(); p = p.parent()) expand(p);
    scrollTarget_ = folder;
    if (index != currentIndex()) setCurrentIndex(index);
    scrollTo(index);
    return true;
}

QString ShellTree::selectedFolder() const {
    const QModelIndex i = currentIndex();
    return i.isValid() ? model_->filePath(i) : QString();
}

bool ShellTree::selectedHasParent() const { return currentIndex().parent().isValid(); }

void ShellTree::setShowHidden(bool on) {
    QDir::Filters f = model_->filter();
    f.setFlag(QDir::Hidden, on);
    f.setFlag(QDir::System, on);
    if (f != model_->filter()) model_->setFilter(f);
}

bool ShellTree::showHidden() const { return model_->filter().testFlag(QDir::Hidden); }

void ShellTree::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QTreeView::currentChanged(current, previous);
    if (!current.isValid()) return;
    if (expandOnSelect_) expand(current);
    emit folderSelected(model_->filePath(current));
}

}  // namespace panes
