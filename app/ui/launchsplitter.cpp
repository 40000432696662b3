/*
 * Implements a vertical two-pane splitter whose lower pane is collapsed, restored or maximised.
 * Every state change goes through apply, which sets the pane sizes, enables the handle only while
 * restored, hides it when collapsed with auto hide on, and emits stateChanged. The custom handle
 * holds two arrow buttons that each move the state one step, plus a label that names the pages
 * while the area is closed. The restore height is recorded on each drag and before leaving the
 * restored state, and resizeEvent sets the sizes again after layout changes.
 */
#include "app/ui/launchsplitter.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QToolButton>
#include <algorithm>

namespace app::ui {
namespace {

// A handle with two small arrow buttons in its middle.
class LaunchHandle : public QSplitterHandle {
public:
    LaunchHandle(Qt::Orientation o, LaunchSplitter* parent) : QSplitterHandle(o, parent) {
        auto* layout = new QHBoxLayout(this);
        layout->setContentsMargins(4, 0, 0, 0);
        layout->setSpacing(0);
        // While the area is closed the handle names its pages, so that they can be found.
        pages_ = new QLabel(this);
        pages_->setObjectName("lblLaunchPages");
        pages_->setEnabled(false);  // drawn in the muted text colour
        pages_->hide();
        layout->addWidget(pages_);
        layout->addStretch(1);
        auto* down = makeButton(Qt::DownArrow, "btnLaunchMinimize");
        auto* up = makeButton(Qt::UpArrow, "btnLaunchMaximize");
        layout->addWidget(down);
        layout->addWidget(up);
        layout->addStretch(1);
        // The buttons call the splitter's click slots directly; the state logic lives there, not
        // in the handle.
        connect(down, &QToolButton::clicked, parent, &LaunchSplitter::minimizeButtonClick);
        connect(up, &QToolButton::clicked, parent, &LaunchSplitter::maximizeButtonClick);
    }
    QSize sizeHint() const override {
        // The handle is 10 pixels tall unless the pages label is showing and needs more height.
        const int h = pages_->isVisibleTo(this) ? std::max(10, pages_->sizeHint().height()) : 10;
        return {QSplitterHandle::sizeHint().width(), h};
    }
    void showPages(const QString& text) {
        pages_->setText(text);
        // Empty text hides the label, and updateGeometry makes the splitter pick up the new height
        // hint.
        pages_->setVisible(!text.isEmpty());
        updateGeometry();
    }

private:
    QLabel* pages_;
    QToolButton* makeButton(Qt::ArrowType arrow, const char* name) {
        auto* b = new QToolButton(this);
        b->setObjectName(name);
        b->setArrowType(arrow);
        b->setAutoRaise(true);
        b->setFixedSize(100, 10);  // the two together are 200 pixels wide
        b->setCursor(Qt::PointingHandCursor);
        return b;
    }
};

}  // namespace

QSplitterHandle* LaunchSplitter::createHandle() { return new LaunchHandle(orientation(), this); }

void LaunchSplitter::minimizeButtonClick() {
    // Example: maximised goes to restored and restored goes to collapsed, while collapsed does
    // nothing.
    if (state_ == LaunchSplitterState::Maximized) restore();
    else if (state_ == LaunchSplitterState::Restored) collapse();
}

void LaunchSplitter::maximizeButtonClick() {
    if (state_ == LaunchSplitterState::Collapsed) restore();
    else if (state_ == LaunchSplitterState::Restored) maximize();
}

LaunchSplitter::LaunchSplitter(QWidget* parent) : QSplitter(Qt::Vertical, parent) {
    setObjectName("LaunchSplitter");
    setChildrenCollapsible(true);
    // Each drag of the handle records the new lower height.
    connect(this, &QSplitter::splitterMoved, this, [this] { rememberHeight(); });
}

void LaunchSplitter::rememberHeight() {
    // Only a positive lower size in the restored state is kept, so a 0 left by collapsing never
    // replaces the height.
    if (state_ == LaunchSplitterState::Restored && count() == 2 && sizes().at(1) > 0) restoreHeight_ = sizes().at(1);
}

void LaunchSplitter::collapse() {
    // Recorded before the state changes, because rememberHeight reads sizes only while the state
    // is restored.
    rememberHeight();
    state_ = LaunchSplitterState::Collapsed;
    apply();
}

void LaunchSplitter::restore() {
    state_ = LaunchSplitterState::Restored;
    apply();
}

void LaunchSplitter::maximize() {
    rememberHeight();
    state_ = LaunchSplitterState::Maximized;
    apply();
}

void LaunchSplitter::setAutoHide(bool on) {
    autoHide_ = on;
    apply();
}

bool LaunchSplitter::handleShown() const {
    return !(state_ == LaunchSplitterState::Collapsed && autoHide_);
}

void LaunchSplitter::apply() {
    layoutForState();
    emit stateChanged(state_);
}

void LaunchSplitter::layoutForState() {
    // Sizes and the handle are handled only once both panes exist; before that the state is stored
    // but nothing is laid out.
    if (count() != 2) return;
    setStretchFactor(0, 1);
    setStretchFactor(1, 0);
    // Example: with a total of 500 and a restore height of 200, restored gives {300, 200}; qMax
    // keeps a window of size 0 from giving a zero total.
    const int total = qMax(1, orientation() == Qt::Vertical ? height() : width());
    switch (state_) {
    case LaunchSplitterState::Collapsed: setSizes({total, 0}); break;
    case LaunchSplitterState::Restored: setSizes({qMax(0, total - restoreHeight_), restoreHeight_}); break;
    case LaunchSplitterState::Maximized: setSizes({0, total}); break;
    }
    // Only the restored state may be dragged.
    handle(1)->setEnabled(state_ == LaunchSplitterState::Restored);
    handle(1)->setVisible(handleShown());
    // The cast holds because createHandle makes every handle a LaunchHandle.
    static_cast<LaunchHandle*>(handle(1))->showPages(state_ == LaunchSplitterState::Collapsed ? pagesHint_ : QString());
}

void LaunchSplitter::setPagesHint(const QString& text) {
    pagesHint_ = text;
    layoutForState();
}

QString LaunchSplitter::pagesHintShown() const {
    // Empty unless the area is collapsed with its handle shown, which is exactly when
    // layoutForState fills the label.
    if (count() != 2 || !handleShown() || state_ != LaunchSplitterState::Collapsed) return {};
    auto* label = handle(1)->findChild<QLabel*>("lblLaunchPages");
    return label && !label->isHidden() ? label->text() : QString();
}

void LaunchSplitter::resizeEvent(QResizeEvent* event) {
    // The base class lays out first, so the check below compares against the sizes after the
    // resize.
    QSplitter::resizeEvent(event);
    // Sizes set before the first layout are only proportions: set them again.
    if (state_ != LaunchSplitterState::Restored || sizes().value(1) != restoreHeight_) layoutForState();
}

}  // namespace app::ui
