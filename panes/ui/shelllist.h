#pragma once
// The file list of a pane: one model shown either as icons/list (QListView)
// or as details (QTreeView with columns), sharing one selection. The widget
// shows and forwards; the pane decides what keys and clicks do.
#include <QWidget>

class QAbstractItemView;
class QItemSelectionModel;
class QListView;
class QStackedWidget;
class QTreeView;
class QHeaderView;

namespace panes {

class FileListModel;
class ListDelegate;

class ShellList : public QWidget {
    Q_OBJECT
public:
    enum ViewStyle { LargeIcons = 0, SmallIcons = 1, List = 2, Details = 3 };

    ShellList(FileListModel* model, QWidget* parent = nullptr);

    FileListModel* model() const { return model_; }
    QItemSelectionModel* selectionModel() const;
    QAbstractItemView* currentView() const;
    QTreeView* detailsView() const { return details_; }
    QListView* iconView() const { return icons_; }
    QHeaderView* header() const;

    void setViewStyle(int style);
    int viewStyle() const { return style_; }
    // Thumbnails take over the icon view at the thumbnail size.
    void setThumbnails(bool on, int size);
    bool thumbnails() const { return thumbnails_; }

    void setGridLines(bool on);
    bool gridLines() const;
    void setRowSelect(bool on);
    bool rowSelect() const;
    void setRowColor(const QColor& color);
    QColor rowColor() const;

    QList<int> selectedRows() const;
    void selectAll();

    // Stored widths apply from now on: the columns stop fitting the list.
    void keepColumnWidths();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void applyView();
    // The Name column takes the spare width, the others fit their contents.
    void fitColumns();

    FileListModel* model_;
    QStackedWidget* stack_;
    QTreeView* details_;
    QListView* icons_;
    ListDelegate* delegate_;
    int style_ = Details;
    bool thumbnails_ = false;
    int thumbSize_ = 100;
    bool fitColumns_ = true;
    bool fitting_ = false;
};

}  // namespace panes
