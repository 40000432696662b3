#pragma once
// The launch tab strip: captions drawn with slanted edges along the bottom of
// the shortcut list, a scroller for captions that do not fit, selection by
// mouse and by Alt + accelerator letter. The geometry and the current tab are
// TabStripModel's; this widget draws it and forwards input.
#include "launch/core/tabstripmodel.h"

#include <QColor>
#include <QWidget>

class QToolButton;

namespace launch::ui {

// The two arrow buttons at the strip's right end.
class TLaunchTabScroller : public QWidget {
    Q_OBJECT
public:
    explicit TLaunchTabScroller(QWidget* parent);
    void setCanScroll(bool left, bool right);
    static int buttonWidth() { return 16; }

signals:
    void scrollLeft();
    void scrollRight();

private:
    QToolButton* left_;
    QToolButton* right_;
};

class TLaunchTabSet : public QWidget {
    Q_OBJECT
public:
    explicit TLaunchTabSet(QWidget* parent = nullptr);
    ~TLaunchTabSet() override;

    // Captions, TabIndex, FirstIndex and the change request (onChange).
    TabStripModel& tabs() { return model_; }
    const TabStripModel& tabs() const { return model_; }

    void setSelectedColor(const QColor& c);
    void setUnselectedColor(const QColor& c);
    void setBackgroundColor(const QColor& c);
    void setDitherBackground(bool on);
    void setSoftTop(bool on);
    void setAutoScroll(bool on);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    // After the current tab changed (OnClick).
    void tabClicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fontChanged();
    void geometryChanged();
    void selectAt(const QPoint& pos);

    TabStripModel model_;
    TLaunchTabScroller* scroller_;
    QColor selectedColor_;
    QColor unselectedColor_;
    QColor backgroundColor_;
    bool dither_ = true;
    bool softTop_ = false;
};

}  // namespace launch::ui
