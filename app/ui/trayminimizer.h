#pragma once
// Minimising to the notification area: while enabled, minimising the window
// hides it and shows a tray icon; a click on the icon brings the window back.
// Where the desktop has no tray, minimising stays normal.
#include <QObject>

class QSystemTrayIcon;
class QWidget;

namespace app::ui {

class TrayMinimizer : public QObject {
    Q_OBJECT
public:
    explicit TrayMinimizer(QWidget* window);
    void setEnabled(bool on) { enabled_ = on; }
    bool isEnabled() const { return enabled_; }
    void setToolTip(const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void restore();

    QWidget* window_;
    QSystemTrayIcon* icon_ = nullptr;
    bool enabled_ = false;
};

}  // namespace app::ui
