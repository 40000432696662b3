#pragma once
// The folder tree of a pane: every folder from "/" down, read lazily.
#include <QTreeView>

class QFileSystemModel;

namespace panes {

class ShellTree : public QTreeView {
    Q_OBJECT
public:
    explicit ShellTree(QWidget* parent = nullptr);

    // Selects the folder (expanding its parents); false when it is no folder.
    bool selectFolder(const QString& folder);
    QString selectedFolder() const;
    bool selectedHasParent() const;

    void setShowHidden(bool on);
    bool showHidden() const;
    void setExpandOnSelect(bool on) { expandOnSelect_ = on; }
    bool expandOnSelect() const { return expandOnSelect_; }
    QFileSystemModel* folderModel() const { return model_; }

signals:
    void folderSelected(const QString& folder);

protected:
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

private:
    QFileSystemModel* model_;
    bool expandOnSelect_ = false;
    QString scrollTarget_;  // the selected folder until the tree has shown it
};

}  // namespace panes
