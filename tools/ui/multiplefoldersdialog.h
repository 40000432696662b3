#pragma once
// TfrmMultipleFolders: asks for a path whose missing folders are all created.
#include <QDialog>

class QLineEdit;

class TfrmMultipleFolders : public QDialog {
    Q_OBJECT
public:
    // `path` is the pane's folder; `selectAll` selects the whole text (the
    // primary pane does, the extra pane leaves the caret where it falls).
    TfrmMultipleFolders(const QString& path, bool selectAll, QWidget* parent = nullptr);

    QString path() const;

private:
    QLineEdit* pathEdit_;
};
