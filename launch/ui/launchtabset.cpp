/*
 * TLaunchTabSet is a widget that draws and drives a TabStripModel. The model measures captions
 * with the widget's font metrics, while the widget feeds it the size and a tab height taken from
 * the font. The model's onRepaint shows or hides the scroller, enables its arrows and schedules a
 * paint. Mouse presses, Shift-drags over tabs and application-wide Alt+letter presses all go
 * through setTabIndex, so onChange can refuse any of them. TLaunchTabScroller is a pair of arrow
 * buttons whose clicks move the first visible tab by one.
 */
#include "launch/ui/launchtabset.h"

#include <QApplication>
#include <QDragMoveEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMimeData>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>

namespace launch::ui {

TLaunchTabScroller::TLaunchTabScroller(QWidget* parent) : QWidget(parent) {
    setObjectName("TLaunchTabScroller");
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto make = [this, layout](Qt::ArrowType arrow, const char* name) {
        auto* b = new QToolButton(this);
        b->setObjectName(name);
        b->setArrowType(arrow);
        b->setAutoRaise(true);
        b->setFocusPolicy(Qt::NoFocus);
        // A fixed width per button makes the scroller exactly 2 × buttonWidth, the width the model
        // reserves at construction and the geometry set in geometryChanged.
        b->setFixedWidth(buttonWidth());
        layout->addWidget(b);
        return b;
    };
    left_ = make(Qt::LeftArrow, "btnScrollLeft");
    right_ = make(Qt::RightArrow, "btnScrollRight");
    // A step is taken when the button is released, as a click is.
    connect(left_, &QToolButton::clicked, this, &TLaunchTabScroller::scrollLeft);
    connect(right_, &QToolButton::clicked, this, &TLaunchTabScroller::scrollRight);
}

void TLaunchTabScroller::setCanScroll(bool left, bool right) {
    left_->setEnabled(left);
    right_->setEnabled(right);
}

TLaunchTabSet::TLaunchTabSet(QWidget* parent)
    : QWidget(parent), model_([this](std::string_view text) {
          // Widths are measured in the widget's current font at each call, so a font change
          // affects the next layout without rebuilding the model.
          return fontMetrics().horizontalAdvance(QString::fromUtf8(text.data(), qsizetype(text.size())));
      }) {
    setObjectName("TLaunchTabSet");
    setAcceptDrops(true);
    setFocusPolicy(Qt::NoFocus);
    selectedColor_ = palette().color(QPalette::Button);
    unselectedColor_ = palette().color(QPalette::Base);
    backgroundColor_ = palette().color(QPalette::Button);
    scroller_ = new TLaunchTabScroller(this);
    // This must match the width given to the scroller in geometryChanged, or hit tests and drawing
    // would disagree with the buttons.
    model_.setScrollerWidth(2 * TLaunchTabScroller::buttonWidth());
    // This must be assigned before fontChanged below, which reaches geometryChanged and calls
    // onRepaint directly; calling an empty std::function throws.
    model_.onRepaint = [this] {
        scroller_->setVisible(model_.scrollerVisible());
        scroller_->setCanScroll(model_.canScrollLeft(), model_.canScrollRight());
        update();
    };
    model_.onClick = [this] { emit tabClicked(); };
    connect(scroller_, &TLaunchTabScroller::scrollLeft, this, [this] { model_.scrollLeft(); });
    connect(scroller_, &TLaunchTabScroller::scrollRight, this, [this] { model_.scrollRight(); });
    fontChanged();
    resize(185, 21);
    // Alt + letter is a dialog character: it reaches the strip after the
    // window's menus and before the focused control, which would type it.
    qApp->installEventFilter(this);
}

TLaunchTabSet::~TLaunchTabSet() = default;

void TLaunchTabSet::setSelectedColor(const QColor& c) {
    selectedColor_ = c;
    update();
}
void TLaunchTabSet::setUnselectedColor(const QColor& c) {
    unselectedColor_ = c;
    update();
}
void TLaunchTabSet::setBackgroundColor(const QColor& c) {
    backgroundColor_ = c;
    update();
}
void TLaunchTabSet::setDitherBackground(bool on) {
    dither_ = on;
    update();
}
void TLaunchTabSet::setSoftTop(bool on) {
    softTop_ = on;
    update();
}
void TLaunchTabSet::setAutoScroll(bool on) {
    model_.setAutoScroll(on);
    geometryChanged();
}

// The extra 3 pixels above the tab height leave room for the top frame line and the tab's lower
// edge.
QSize TLaunchTabSet::sizeHint() const { return {185, model_.tabHeight() + 3}; }
QSize TLaunchTabSet::minimumSizeHint() const { return {0, model_.tabHeight() + 3}; }

void TLaunchTabSet::fontChanged() {
    // For example, a "T" 13 pixels high gives tabs 17 pixels high.
    model_.setTabHeight(fontMetrics().boundingRect(QStringLiteral("T")).height() + 4);
    updateGeometry();
    geometryChanged();
}

void TLaunchTabSet::geometryChanged() {
    model_.setSize(width(), height());
    const int w = 2 * TLaunchTabScroller::buttonWidth();
    // The scroller sits at the right edge inside the end margin, no taller than one tab plus its
    // frame.
    scroller_->setGeometry(width() - model_.endMargin() - w, 0, w, qMin(height(), model_.tabHeight() + 1));
    model_.onRepaint();
}

void TLaunchTabSet::resizeEvent(QResizeEvent*) { geometryChanged(); }

void TLaunchTabSet::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange) fontChanged();
    QWidget::changeEvent(event);
}

void TLaunchTabSet::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), backgroundColor_);
    // Dithering lays a darker checker pattern over the plain fill.
    if (dither_) p.fillRect(rect(), QBrush(backgroundColor_.darker(112), Qt::Dense4Pattern));
    const QColor frame = palette().color(QPalette::Dark);
    p.setPen(frame);
    p.drawLine(0, 0, width() - 1, 0);

    const int h = model_.tabHeight();
    const int edge = TabStripModel::kEdgeWidth;
    auto drawTab = [&](const TabExtent& t, bool current) {
        // Tabs hang from the list above: wide at the top, slanted inwards.
        QPainterPath path;
        // For start 20 and width 40 with the 9-pixel edge: l0 = 12 and r0 = 68 at the top, l1 = 17
        // and r1 = 63 at the bottom, so the tab narrows downwards.
        const qreal l0 = t.start - edge + 1, l1 = t.start - 3, r1 = t.end() + 3, r0 = t.end() + edge - 1;
        path.moveTo(l0, 0);
        // With a soft top, the lower corners are rounded by quadratic curves about 3 pixels
        // across.
        if (softTop_) {
            path.lineTo(l1 - 1, h - 3);
            path.quadTo(l1, h, l1 + 3, h);
            path.lineTo(r1 - 3, h);
            path.quadTo(r1, h, r1 + 1, h - 3);
        } else {
            path.lineTo(l1, h);
            path.lineTo(r1, h);
        }
        path.lineTo(r0, 0);
        const QColor fill = current ? selectedColor_ : unselectedColor_;
        p.setRenderHint(QPainter::Antialiasing, true);
        p.fillPath(path, fill);
        p.setPen(frame);
        p.drawPath(path);
        if (current) {  // open towards the list it belongs to
            // The top frame line is redrawn in the fill colour, so the current tab joins the list
            // above without a border.
            p.setPen(fill);
            p.drawLine(QPointF(l0 + 1, 0), QPointF(r0 - 1, 0));
        }
        p.setRenderHint(QPainter::Antialiasing, false);
        // The text colour is chosen by fill lightness so captions stay readable on dark or light
        // fills.
        p.setPen(fill.lightness() < 128 ? Qt::white : Qt::black);
        // TextShowMnemonic underlines the accelerator letter and shows "&&" as "&", matching
        // shownText and the widths the model measured.
        p.drawText(QRect(t.start, 0, t.width + 1, h), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic,
                   QString::fromStdString(model_.caption(t.index)));
    };
    const auto extents = model_.visibleExtents();
    for (const TabExtent& t : extents)
        if (t.index != model_.tabIndex()) drawTab(t, false);
    // The current tab is drawn last so that its slanted edges overlap its neighbours.
    for (const TabExtent& t : extents)
        if (t.index == model_.tabIndex()) drawTab(t, true);
}

void TLaunchTabSet::selectAt(const QPoint& pos) {
    // tabForPress uses the widened extents; a press outside any tab changes nothing.
    const int index = model_.tabForPress(pos.x(), pos.y());
    if (index >= 0) model_.setTabIndex(index);
}

void TLaunchTabSet::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) selectAt(event->position().toPoint());
}

// A double click counts as another press, so the second click of a fast pair still selects.
void TLaunchTabSet::mouseDoubleClickEvent(QMouseEvent* event) { mousePressEvent(event); }

void TLaunchTabSet::dragEnterEvent(QDragEnterEvent* event) {
    // Taken so the moves arrive; the tabs themselves take no drop.
    if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void TLaunchTabSet::dragMoveEvent(QDragMoveEvent* event) {
    // With Shift held the tab under the pointer becomes current, so the drop
    // can go to that tab's list.
    if (event->modifiers() & Qt::ShiftModifier) {
        const QPoint pos = event->position().toPoint();
        const int index = model_.tabAtPoint(pos.x(), pos.y());
        // Only a real change is requested, so hovering over the current tab does not ask onChange
        // again.
        if (index >= 0 && index != model_.tabIndex()) model_.setTabIndex(index);
    }
    // Ignoring the move keeps the strip from being a drop target while it still receives moves.
    event->ignore();
}

void TLaunchTabSet::dropEvent(QDropEvent* event) { event->ignore(); }

bool TLaunchTabSet::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress || !isVisible() || !isEnabled() || !watched->isWidgetType() ||
        static_cast<QWidget*>(watched)->window() != window())
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    // Alt must be held, with or without Shift; Ctrl or Meta with Alt does not count.
    if ((key->modifiers() & ~Qt::ShiftModifier) != Qt::AltModifier) return false;
    QString text = key->text();
    // Alt combinations often carry no text, so a printable key code is used instead; Qt::Key_A is
    // 'A', and tabForAccelerator ignores case.
    if (text.isEmpty() && key->key() >= Qt::Key_Space && key->key() <= Qt::Key_AsciiTilde)
        text = QChar(key->key());
    if (text.isEmpty()) return false;
    // Only the first code point of the text is matched.
    const int index = model_.tabForAccelerator(char32_t(text.toUcs4().value(0)));
    if (index < 0) return false;
    if (index != model_.tabIndex()) model_.setTabIndex(index);
    // The press is consumed even when the tab is already current, so the focused control never
    // types the letter.
    return true;
}

}  // namespace launch::ui
