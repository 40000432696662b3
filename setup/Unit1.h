#pragma once
// The setup program's one window: the wizard. Creating it runs the start-up
// (package, script, language, pictures, font); the pages then collect the
// language, user information, destination and program group, show a summary,
// run the installation with a progress bar and end on the finish page. With
// "/S" (or the script's SilentInstall) it installs without showing a page.
#include "setup/QtSetupUi.h"
#include "setup/core/installer.h"
#include "setup/core/session.h"
#include "setup/core/wizardrules.h"

#include <QDialog>
#include <QImage>

#include <functional>
#include <memory>
#include <optional>

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTextBrowser;
class InstallationJob;

namespace base {
class PumpingJob;
}

namespace setup {
class SystemProbe;
struct PreviousVersion;
}  // namespace setup

class TForm1 : public QDialog {
    Q_OBJECT
public:
    // The user's folders and the temporary folder from the process's own account and environment.
    explicit TForm1(QWidget* parent = nullptr);
    explicit TForm1(const setup::SetupEnvironment& environment, QWidget* parent = nullptr);
    ~TForm1() override;

    // What creating the window decided.
    enum class Start {
        Wizard,     // show the window
        Ended,      // a silent installation ended normally
        Failed,     // the package could not be used, or the setup was aborted
    };
    // The start-up sequence on the package exePath (the running program's own
    // file in normal use) with the program's arguments.
    Start FormCreate(const std::string& exePath, const std::vector<std::string>& args = {});

    // Outside effects, replaceable for tests.
    struct Actions {
        std::function<void(const std::string& commandLine)> runCommandLine;  // finish page actions
        std::function<void()> restart;                                       // restart the computer
        std::function<QString(const QString& title, const QString& start)> chooseFolder;  // Browse
    };
    Actions& actions() { return actions_; }
    // The prompt service: message boxes, or another service where no one can see them.
    base::Prompts& prompts() { return *prompts_; }
    void setPrompts(base::Prompts& prompts) { prompts_ = &prompts; }
    // What the start-up checks learn about the system (this machine unless replaced).
    void setSystemProbe(setup::SystemProbe& probe) { probe_ = &probe; }

    setup::SetupSession& session() { return session_; }
    int currentPage() const { return page_; }
    // The installation has ended (finish page shown, or the setup ended).
    bool installationRunning() const { return job_ != nullptr; }
    // Asks a running installation, with a window or silent, to stop as a confirmed Cancel does.
    void abortInstallation();

    void BtnNextClick();
    void BtnBackClick();
    void BtnCancelClick();
    void ShowPage(int page, bool forward);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildWindow();
    void buildContentPanels(QFrame* area);
    void connectEvents();

    void showCorruptPackage(int code);
    void loadPictures();
    void setUpFont();
    void applyLanguage();
    void ComboLngChange(int index);
    void fillProgramGroups();
    void upgradeInPlace(const setup::PreviousVersion& previous);
    void prepareChoices();
    Start startFailed(const std::exception& e);

    // Page contents and checks.
    void fillLicense();
    void fillReadme();
    void fillUserInfo();
    void fillDestination();
    void fillProgramGroup();
    void fillReady();
    void fillFinish();
    bool checkPage();
    void refreshFreeSpace();
    void Button4Click();
    void loadRichText(QTextBrowser* viewer, const std::string& prefix);

    // The installation.
    void startInstallation();
    void installationEnded(bool aborted, setup::InstallResult result);
    setup::InstallChoices installChoices() const;
    void endSetup();
    void FinishSetup();

    // Texts of the current language.
    QString expanded(const char* section, int key) const;
    QString plain(const char* section, int key) const;
    void setDestination(const QString& text);

    setup::SetupSession session_;
    std::unique_ptr<QtSetupUi> ui_;
    base::Prompts* prompts_;
    std::unique_ptr<setup::SystemProbe> ownProbe_;
    setup::SystemProbe* probe_;
    Actions actions_;
    setup::SetupCommandLine commandLine_;
    setup::PageFlags flags_;
    int page_ = 0;
    bool activated_ = false;
    bool userFieldsEdited_ = false;
    bool ending_ = false;
    bool finished_ = false;
    bool installErrors_ = false;
    std::unique_ptr<InstallationJob> job_;
    base::PumpingJob* silentJob_ = nullptr;
    QImage wizardPicture_, headerPicture_;
    int fontId_ = -1;

    // The window's controls, named as the design names them (also their object names).
    QFrame* Panel1;
    QLabel* Image1;
    QLabel* Label1;
    QLabel* Label2;
    QComboBox* ComboLng;
    QCheckBox* CheckLaunchFile;
    QCheckBox* CheckViewReadme;
    QCheckBox* CheckCustomRun;
    QGroupBox* RadioGroup1;
    QRadioButton* RadioRestartNow;
    QRadioButton* RadioRestartLater;

    QFrame* Panel2;
    QLabel* Image2;
    QLabel* Text1;
    QLabel* Text2;
    QFrame* P1;
    QLabel* Label4;
    QTextBrowser* RichEdit1;
    QLabel* Label11;
    QCheckBox* CheckBox1;
    QFrame* P2;
    QLabel* Label18;
    QTextBrowser* RichEdit2;
    QFrame* P3;
    QLabel* Label5;
    QLabel* LUser;
    QLineEdit* EUser;
    QLabel* LCompany;
    QLineEdit* ECompany;
    QLabel* LCustomInfo;
    QLineEdit* ECustomInfo;
    QFrame* P4;
    QLabel* Label10;
    QLabel* Label6;
    QGroupBox* GroupBox1;
    QLineEdit* Edit1;
    QPushButton* Button4;
    QLabel* LSpaceRequired;
    QLabel* LSpaceFree;
    QFrame* P5;
    QLabel* Label3;
    QComboBox* ComboBox1;
    QCheckBox* CheckBox2;
    QCheckBox* CheckBox3;
    QCheckBox* CheckBox4;
    QCheckBox* CheckBox5;
    QFrame* P6;
    QLabel* Label7;
    QPlainTextEdit* Memo1;
    QFrame* P7;
    QLabel* LTask;
    QLabel* LFile;
    QProgressBar* ProgressBar1;

    QPushButton* BtnBack;
    QPushButton* BtnNext;
    QPushButton* BtnCancel;
};
