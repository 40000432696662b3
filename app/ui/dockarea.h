#pragma once
// A dock for toolbars inside the window: toolbars sit in rows, can be dragged
// by their grip from one dock to another, and never float. Each dock asks the
// accept rule before taking a toolbar.
#include <QToolBar>
#include <QWidget>
#include <vector>

class QBoxLayout;
class QLayout;
class QMimeData;

namespace app::ui {

class DockArea;

// A toolbar that knows how to be dragged between docks.
class OrvoToolbar : public QToolBar {
    Q_OBJECT
public:
    OrvoToolbar(const QString& name, const QString& title, QWidget* parent = nullptr);
    DockArea* dock() const;
    // The last dock it sat in (kept while hidden).
    QString lastDock() const { return lastDock_; }
    void setLastDock(const QString& d) { lastDock_ = d; }
    // Whether the user wants it shown; survives moves between docks.
    bool isShown() const { return shown_; }
    void setShown(bool on);

signals:
    void contextMenuAsked(const QPoint& globalPos);

protected:
    void contextMenuEvent(QContextMenuEvent* e) override;

private:
    QString lastDock_;
    bool shown_ = true;
};

class DockArea : public QWidget {
    Q_OBJECT
public:
    DockArea(const QString& name, Qt::Orientation orientation, QWidget* parent = nullptr);

    Qt::Orientation orientation() const { return orientation_; }
    bool accepts(const OrvoToolbar* toolbar) const;
    // Docks the toolbar in `row` (appending rows as needed) at pixel position
    // `pos` along the row. Refused (false) when the accept rule says no.
    bool dockToolbar(OrvoToolbar* toolbar, int row, int pos);
    void undock(OrvoToolbar* toolbar);

    int rowOf(const OrvoToolbar* toolbar) const;
    int posOf(const OrvoToolbar* toolbar) const;
    std::vector<OrvoToolbar*> toolbars() const;

    static constexpr const char* kMimeType = "application/x-orvo-toolbar";

signals:
    void contextMenuAsked(const QPoint& globalPos);

protected:
    void dragEnterEvent(QDragEnterEvent* e) override;
    void dragMoveEvent(QDragMoveEvent* e) override;
    void dropEvent(QDropEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;

private:
    struct Row {
        QWidget* widget;
        QLayout* layout;
    };
    OrvoToolbar* toolbarFromDrag(const QMimeData* mime) const;
    void relayoutRow(Row& row);
    void dropEmptyRows();
    Row& rowAt(int index);

    Qt::Orientation orientation_;
    QBoxLayout* rowsLayout_;
    std::vector<Row> rows_;
};

}  // namespace app::ui
