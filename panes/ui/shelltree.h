#pragma once
// The folder tree of a pane: a "Computer" node (the one folder without a
// path) over every folder from "/" down, read lazily.
#include <QTreeView>

class QFileSystemModel;
namespace tools::ui { class ComputerFolderModel; }

namespace panes {

class ShellTree : public QTreeView {
    Q_OBJECT
public:
    explicit ShellTree(QWidget* parent = nullptr);

    // Selects the folder (expanding its parents); "" selects the Computer node.
    // False when the path is no folder the tree can show.
    bool selectFolder(const QString& folder);
    // The selected folder's path; "" for the Computer node or no selection.
    QString selectedFolder() const;
    bool selectedHasParent() const;

    void setShowHidden(bool on);
    bool showHidden() const;
    void setExpandOnSelect(bool on) { expandOnSelect_ = on; }
    bool expandOnSelect() const { return expandOnSelect_; }
    tools::ui::ComputerFolderModel* folderModel() const { return model_; }

signals:
    void folderSelected(const QString& folder);

protected:
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

private:
    tools::ui::ComputerFolderModel* model_;
    bool expandOnSelect_ = false;
    QString scrollTarget_;  // the selected folder until the tree has shown it
};

}  // namespace panes
