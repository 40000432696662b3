#pragma once
// The list of shortcut files on the Quick Launch and Folders pages: large
// icons or a list, items started by a double click or Enter (or a single
// click when asked), files dropped on it handed on, typed characters ignored.
#include <QListView>

namespace launch::ui {

class LauncherListModel;

class ShortcutList : public QListView {
    Q_OBJECT
public:
    ShortcutList(LauncherListModel* model, QWidget* parent);

    LauncherListModel* launchers() const { return model_; }

    void setLargeIcons(bool on);
    bool largeIcons() const { return large_; }
    // Single-click launch: the item under the pointer is highlighted, the
    // pointer is a hand, and a single left click starts it.
    void setSingleClick(bool on);
    bool singleClick() const { return singleClick_; }

    // The list's colours and font (the file lists' look).
    void setAppearance(const QColor& background, const QColor& text, const QFont& font);

    // Small: the list takes whatever room its page has (a page whose toolbar
    // wraps is laid out by preferred heights, and a tall list would push the
    // tab strip out of a low launch area).
    QSize sizeHint() const override { return {256, 72}; }

    // The selected shortcut files in list order.
    QStringList selectedPaths() const;

signals:
    // A double click, a single click in single-click mode, or Enter.
    void launchRequested(const QStringList& paths, bool byEnter);
    // Local files and folders dropped on the list, in the drop's order.
    void filesDropped(const QStringList& paths);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyboardSearch(const QString&) override {}
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void launchSelection(bool byEnter);

    LauncherListModel* model_;
    bool large_ = true;
    bool singleClick_ = false;
    QPersistentModelIndex pressed_;
    bool releaseEndsDoubleClick_ = false;
};

}  // namespace launch::ui
