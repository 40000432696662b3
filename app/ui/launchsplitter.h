#pragma once
// The splitter between the file manager area (top) and the page control
// (bottom). Three states: collapsed (no lower area), restored (lower area at
// its restore height, draggable) and maximised (lower area takes all room).
#include "app/core/settingsmodel.h"

#include <QSplitter>

namespace app::ui {

class LaunchSplitter : public QSplitter {
    Q_OBJECT
public:
    explicit LaunchSplitter(QWidget* parent = nullptr);

    LaunchSplitterState state() const { return state_; }
    void collapse();
    void restore();
    void maximize();

    // Height the lower area gets back when restored.
    int restoreHeight() const { return restoreHeight_; }
    void setRestoreHeight(int h) { restoreHeight_ = h; }

    bool autoHide() const { return autoHide_; }
    void setAutoHide(bool on);
    // Whether the handle is shown (hidden while collapsed with auto hide on).
    bool handleShown() const;

    // The handle's two buttons: towards the file manager area (minimise the
    // lower area) and towards the pages (maximise it); each restores first.
    void minimizeButtonClick();
    void maximizeButtonClick();

    // The text the closed area shows on its handle (the pages' captions).
    void setPagesHint(const QString& text);
    QString pagesHintShown() const;

signals:
    void stateChanged(app::LaunchSplitterState state);

protected:
    void resizeEvent(QResizeEvent* event) override;
    QSplitterHandle* createHandle() override;

private:
    void apply();
    void layoutForState();
    void rememberHeight();

    LaunchSplitterState state_ = LaunchSplitterState::Collapsed;
    int restoreHeight_ = 178;
    bool autoHide_ = false;
    QString pagesHint_;
};

}  // namespace app::ui
