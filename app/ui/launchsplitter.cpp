#include "app/ui/launchsplitter.h"


namespace app::ui {

LaunchSplitter::LaunchSplitter(QWidget* parent) : QSplitter(Qt::Vertical, parent) {
    setObjectName("LaunchSplitter");
    setChildrenCollapsible(true);
    connect(this, &QSplitter::splitterMoved, this, [this] { rememberHeight(); });
}

void LaunchSplitter::rememberHeight() {
    if (state_ == LaunchSplitterState::Restored && count() == 2 && sizes().at(1) > 0) restoreHeight_ = sizes().at(1);
}

void LaunchSplitter::collapse() {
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
    if (count() != 2) return;
    setStretchFactor(0, 1);
    setStretchFactor(1, 0);
    const int total = qMax(1, orientation() == Qt::Vertical ? height() : width());
    switch (state_) {
    case LaunchSplitterState::Collapsed: setSizes({total, 0}); break;
    case LaunchSplitterState::Restored: setSizes({qMax(0, total - restoreHeight_), restoreHeight_}); break;
    case LaunchSplitterState::Maximized: setSizes({0, total}); break;
    }
    // Only the restored state may be dragged.
    handle(1)->setEnabled(state_ == LaunchSplitterState::Restored);
    handle(1)->setVisible(handleShown());
}

void LaunchSplitter::resizeEvent(QResizeEvent* event) {
    QSplitter::resizeEvent(event);
    // Sizes set before the first layout are only proportions: set them again.
    if (state_ != LaunchSplitterState::Restored || sizes().value(1) != restoreHeight_) layoutForState();
}

}  // namespace app::ui
