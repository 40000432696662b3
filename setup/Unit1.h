#pragma once
// The setup program's one window. Creating it runs the start-up: the package
// is unpacked, the pictures and the optional font are loaded, the script and
// the language file are read. The wizard pages come later; for now the window
// shows the language page's picture, texts and buttons.
#include "setup/core/environment.h"
#include "setup/core/langfile.h"
#include "setup/core/package.h"
#include "setup/core/placeholders.h"
#include "setup/core/registrystore.h"
#include "setup/core/script.h"
#include "setup/core/specialfolders.h"
#include "setup/core/systemplaceholders.h"

#include <QDialog>
#include <QImage>

#include <memory>

class QComboBox;
class QLabel;
class QPushButton;

class TForm1 : public QDialog {
    Q_OBJECT
public:
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    // The start-up sequence; false when the program has to end (the reason has
    // been shown and the setup data folder is gone).
    bool FormCreate();

    std::string ExpandPlaceholders(std::string_view text) const;

private:
    void showCorruptPackage(int code);
    void loadPictures();
    void setUpFont();
    void loadLanguage(const std::string& name);
    void ComboLngChange(int index);
    void BtnCancelClick();
    void FinishSetup();

    setup::SetupEnvironment env_;
    setup::SpecialFolders folders_;
    std::unique_ptr<setup::RegistryStore> registry_;
    setup::SetupData data_;
    setup::SetupScript script_;
    setup::LanguageFile language_;
    setup::WizardFields wizard_;
    setup::VariableList variables_;
    std::unique_ptr<setup::SystemPlaceholders> placeholders_;
    QImage wizardPicture_, headerPicture_;
    int fontId_ = -1;
    bool finished_ = false;

    QLabel* Image1;
    QLabel* Label1;
    QLabel* Label2;
    QComboBox* ComboLng;
    QPushButton* BtnBack;
    QPushButton* BtnNext;
    QPushButton* BtnCancel;
};
