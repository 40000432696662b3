#pragma once
#include <QDialog>

// The About box: product name, version and two links.
class TfrmAbout : public QDialog {
    Q_OBJECT
public:
    explicit TfrmAbout(QWidget* parent = nullptr);
};
