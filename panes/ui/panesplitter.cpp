/*
 * A horizontal splitter whose handles emit handleDoubleClicked on a left-button double click. Its
 * position is the size of the first widget. setPosition keeps the first two widgets' combined size
 * and moves the boundary within it.
 */
#include "panes/ui/panesplitter.h"

#include <QMouseEvent>
#include <algorithm>

namespace panes {

namespace {
class Handle : public QSplitterHandle {
public:
    Handle(Qt::Orientation o, PaneSplitter* parent) : QSplitterHandle(o, parent), owner_(parent) {}

protected:
    void mouseDoubleClickEvent(QMouseEvent* e) override {
        if (e->button() == Qt::LeftButton) emit owner_->handleDoubleClicked();
    }

private:
    PaneSplitter* owner_;
};
}  // namespace

PaneSplitter::PaneSplitter(QWidget* parent) : QSplitter(Qt::Horizontal, parent) {
    setChildrenCollapsible(true);
    setHandleWidth(5);
}

// Qt calls this for every handle it creates, so every handle reports double clicks.
QSplitterHandle* PaneSplitter::createHandle() { return new Handle(orientation(), this); }

int PaneSplitter::position() const {
    const QList<int> s = sizes();
    return s.isEmpty() ? 0 : s.first();
}

void PaneSplitter::setPosition(int pixels) {
    QList<int> s = sizes();
    if (s.size() < 2) return;
    const int total = s[0] + s[1];
    // A zero total, as before layout, gives no room to keep; the requested width is set against
    // 1000 for the second widget.
    if (total <= 0) {
        setSizes({pixels, 1000});
        return;
    }
    // For example, a total of 800 with 900 requested gives sizes 800 and 0.
    const int p = std::clamp(pixels, 0, total);
    setSizes({p, total - p});
}

}  // namespace panes
