#pragma once
// The setup program's one window. Creating it runs the start-up: the package
// is unpacked, the pictures and the optional font are loaded, the script and
// the language file are read. The wizard pages come later; for now the window
// shows the language page's picture, texts and buttons.
#include "setup/core/session.h"

#include <QDialog>
#include <QImage>

class QComboBox;
class QLabel;
class QPushButton;

class TForm1 : public QDialog {
    Q_OBJECT
public:
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    // The start-up sequence on the package exePath (the running program's own
    // file in normal use); false when the program has to end (the reason has
    // been shown and the setup data folder is gone).
    bool FormCreate(const std::string& exePath);

    setup::SetupSession& session() { return session_; }

    void BtnCancelClick();

private:
    void showCorruptPackage(int code);
    void loadPictures();
    void setUpFont();
    void applyLanguage();
    void ComboLngChange(int index);
    void FinishSetup();

    setup::SetupSession session_;
    QImage wizardPicture_, headerPicture_;
    int fontId_ = -1;

    QLabel* Image1;
    QLabel* Label1;
    QLabel* Label2;
    QComboBox* ComboLng;
    QPushButton* BtnBack;
    QPushButton* BtnNext;
    QPushButton* BtnCancel;
};
