#pragma once
// A pane's status bar: object count, selection and drive space, in three panels.
#include <QStatusBar>

class QLabel;

namespace panes {

class PaneStatusBar : public QStatusBar {
    Q_OBJECT
public:
    explicit PaneStatusBar(QWidget* parent = nullptr);
    void setPanelText(int panel, const QString& text);
    QString panelText(int panel) const;

private:
    QLabel* panels_[3];
};

}  // namespace panes
