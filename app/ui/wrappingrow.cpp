#include "app/ui/wrappingrow.h"

#include <QWidget>
#include <algorithm>
#include <vector>

namespace app::ui {
namespace {

// Items without a widget sort as position 0.
int dockPos(const QLayoutItem* item) { return item->widget() ? item->widget()->property("dockPos").toInt() : 0; }

}  // namespace

// Arranges toolbar items into lines that wrap when the given width runs out. All sizing runs
// through arrange(): sizeHint assumes a single unwrapped line, heightForWidth runs arrange without
// applying, and setGeometry runs it to place the items. Hidden items are skipped everywhere, and
// the remaining ones are ordered by their widget's "dockPos" property.
WrappingRow::WrappingRow(QWidget* parent) : QLayout(parent) {
    setContentsMargins(0, 0, 0, 0);
    setSpacing(2);
}

WrappingRow::~WrappingRow() {
    while (QLayoutItem* item = takeAt(0)) delete item;
}

void WrappingRow::addItem(QLayoutItem* item) { items_.append(item); }

QLayoutItem* WrappingRow::takeAt(int index) {
    return index >= 0 && index < items_.size() ? items_.takeAt(index) : nullptr;
}

QSize WrappingRow::sizeHint() const {
    int width = 0, height = 0;
    for (QLayoutItem* item : items_) {
        if (item->isEmpty()) continue;
        const QSize s = item->sizeHint();
        // Spacing is added only between items: hints 100 and 80 wide with spacing 2 give 182.
        width += (width ? spacing() : 0) + s.width();
        height = std::max(height, s.height());
    }
    return {width, height};
}

QSize WrappingRow::minimumSize() const {
    // As narrow as the widest bar will go; the rows below take what wraps.
    QSize min;
    for (QLayoutItem* item : items_)
        if (!item->isEmpty()) min = min.expandedTo(item->minimumSize());
    return min;
}

void WrappingRow::setGeometry(const QRect& rect) {
    QLayout::setGeometry(rect);
    arrange(rect, true);
}

int WrappingRow::arrange(const QRect& rect, bool apply) const {
    std::vector<QLayoutItem*> shown;
    for (QLayoutItem* item : items_)
        if (!item->isEmpty()) shown.push_back(item);
    // A stable sort keeps insertion order among items with equal dockPos.
    std::stable_sort(shown.begin(), shown.end(), [](auto* a, auto* b) { return dockPos(a) < dockPos(b); });
    int x = rect.x(), y = rect.y(), lineHeight = 0;
    for (QLayoutItem* item : shown) {
        const QSize hint = item->sizeHint();
        // Width is the hint cut to the row width but never below the item's minimum; with a
        // 200-wide row, a hint of 250 gives 200.
        const int width = std::max(item->minimumSize().width(), std::min(hint.width(), rect.width()));
        // An item at the start of a line is never wrapped, so one wider than the row still gets a
        // line to itself. With a 200-wide row and spacing 2, items 120 and 90 wide wrap: x is 122
        // and 122+90 exceeds 200.
        if (x > rect.x() && x + width > rect.x() + rect.width()) {
            x = rect.x();
            y += lineHeight + spacing();
            lineHeight = 0;
        }
        if (apply) item->setGeometry(QRect(x, y, width, hint.height()));
        x += width + spacing();
        lineHeight = std::max(lineHeight, hint.height());
    }
    // The height is measured from the top of the rect to the bottom of the last line.
    return y + lineHeight - rect.y();
}

}  // namespace app::ui
