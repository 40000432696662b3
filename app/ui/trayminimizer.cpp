/*
 * Hides the minimised window in the system tray by watching the window's own events. The
 * constructor installs an event filter on the window; on a minimise while enabled, the filter
 * creates the tray icon once and later hides the window and shows the icon. A click or double
 * click on the icon calls restore(), which reverses this.
 */
#include "app/ui/trayminimizer.h"

#include <QEvent>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QWidget>

namespace app::ui {

// Parenting to the window ties this object's life, and the filter's, to the window.
TrayMinimizer::TrayMinimizer(QWidget* window) : QObject(window), window_(window) {
    window_->installEventFilter(this);
}

void TrayMinimizer::setToolTip(const QString& text) {
    // Before the first minimise into the tray there is no icon, so the tooltip is dropped; a
    // later-created icon starts with the window title.
    if (icon_) icon_->setToolTip(text);
}

bool TrayMinimizer::eventFilter(QObject* watched, QEvent* event) {
    if (watched == window_ && event->type() == QEvent::WindowStateChange && enabled_ &&
        window_->isMinimized() && QSystemTrayIcon::isSystemTrayAvailable()) {
        // The icon is made once and reused on every later minimise.
        if (!icon_) {
            icon_ = new QSystemTrayIcon(window_->windowIcon(), this);
            icon_->setToolTip(window_->windowTitle());
            connect(icon_, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason r) {
                if (r == QSystemTrayIcon::Trigger || r == QSystemTrayIcon::DoubleClick) restore();
            });
        }
        // Hide after the state change has been processed, or the window manager
        // may map the window again.
        QTimer::singleShot(0, window_, [this] {
            window_->hide();
            icon_->show();
        });
    }
    // The event is always passed on, never swallowed, so the minimise itself still happens.
    return QObject::eventFilter(watched, event);
}

void TrayMinimizer::restore() {
    icon_->hide();
    window_->showNormal();
    window_->raise();
    window_->activateWindow();
}

}  // namespace app::ui
