// The wizard's start-up, language, closing and finishing.
#include "setup/Unit1.h"

#include "base/inifile.h"
#include "base/pumpingjob.h"
#include "base/utf8.h"
#include "setup/core/installentries.h"
#include "setup/core/lcid.h"
#include "setup/core/startupchecks.h"
#include "setup/installationjob.h"
#include "setup/qtsystemprobe.h"
#include "setup/runcommand.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QFileDialog>
#include <QFontDatabase>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTimer>

#include <unistd.h>

namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }

// Texts carry Windows line breaks; Qt shows a bare line feed.
QString shown(const std::string& s) { return q(s).replace(QStringLiteral("\r\n"), QStringLiteral("\n")); }

// The commands that come before installation are waited on through the
// system probe, which keeps the window's events going meanwhile.
class ProbeCommands : public setup::SystemCommandStarter {
public:
    explicit ProbeCommands(setup::SystemProbe& probe) : probe_(probe) {}
    // The working-folder argument is dropped, and the command always counts as started.
    bool runAndWait(const std::vector<std::string>& argv, const std::string&) override {
        probe_.runAndWait(argv);
        return true;
    }

private:
    setup::SystemProbe& probe_;
};

// Runs the script's StartUp-phase command entries in order, with no installation log and the
// probe's 64-bit answer.
void runCommandsBeforeInstallation(const setup::SetupSession& session, setup::SystemProbe& probe) {
    ProbeCommands commands(probe);
    for (const setup::CommandEntry& entry : setup::commandEntries(session.script()))
        setup::runCommandEntry(session, nullptr, setup::CommandPhase::StartUp, entry, commands, probe.is64Bit());
}

setup::SetupSession::Options sessionOptions(const setup::SetupEnvironment& environment) {
    setup::SetupSession::Options o;
    o.environment = environment;
    o.systemLanguageId = setup::languageIdForLocale(QLocale::system().name().toStdString());
    // The date is formatted on each call, so it is the current day whenever a text is expanded.
    o.shortDate = [] { return QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat).toStdString(); };
    return o;
}

// A silent installation shows no captions.
class NoView : public setup::InstallView {
public:
    void task(const std::string&) override {}
    void file(const std::string&) override {}
};

}  // namespace

TForm1::TForm1(QWidget* parent) : TForm1(setup::SetupEnvironment::fromProcess(), parent) {}

// Member order matters: ownProbe_ uses session_'s registry and prompts_ uses ui_, so both must
// stay declared before them.
TForm1::TForm1(const setup::SetupEnvironment& environment, QWidget* parent)
    : QDialog(parent),
      session_(sessionOptions(environment)),
      ui_(std::make_unique<QtSetupUi>(this)),
      prompts_(ui_.get()),
      ownProbe_(std::make_unique<QtSystemProbe>(session_.registry())),
      probe_(ownProbe_.get()) {
    buildWindow();
    connectEvents();
    // As root, nothing is started for the user: it would run with root's rights.
    actions_.runCommandLine = [](const std::string& command) {
        if (::geteuid() != 0) RunCommandLine(command);
    };
    actions_.restart = [] { restartComputer(); };
    // The folder picker is parented to the window and uses Qt's own dialog, not the platform's.
    actions_.chooseFolder = [this](const QString& title, const QString& start) {
        return QFileDialog::getExistingDirectory(this, title, start,
                                                 QFileDialog::ShowDirsOnly | QFileDialog::DontUseNativeDialog);
    };
}

TForm1::~TForm1() {
    // The job is destroyed first, while the session it works on still exists.
    job_.reset();
    // endSetup resets fontId_ to -1 after removing the font, so it is not removed twice.
    if (fontId_ >= 0) QFontDatabase::removeApplicationFont(fontId_);
    session_.finish();
}

// expanded resolves the session's variables in the text; plain takes the language text as written.
QString TForm1::expanded(const char* section, int key) const { return shown(session_.expandedText(section, key)); }

QString TForm1::plain(const char* section, int key) const { return shown(session_.language().text(section, key)); }

// Callers return Failed after this.
void TForm1::showCorruptPackage(int code) {
    prompts_->error("Error", setup::corruptPackageMessage(code));
    endSetup();
}

void TForm1::loadPictures() {
    for (auto [name, image] : {std::pair{setup::kWizardPictureName, &wizardPicture_},
                               std::pair{setup::kHeaderPictureName, &headerPicture_}}) {
        const QString path = q(session_.setupFile(name));
        // PackageError code 2, which FormCreate turns into the corrupt-package message.
        if (!image->load(path)) throw setup::PackageError(2, "cannot load " + path.toStdString());
    }
    Image1->setPixmap(QPixmap::fromImage(wizardPicture_));
    Image2->setPixmap(QPixmap::fromImage(headerPicture_));
}

void TForm1::setUpFont() {
    // The last "*.ttf" of the setup data becomes the window's font; failures are ignored.
    const QString folder = q(session_.data().folder);
    // Sorted by name, so last() is the alphabetically last font file.
    const QStringList fonts = QDir(folder).entryList({QStringLiteral("*.ttf")}, QDir::Files, QDir::Name);
    if (fonts.isEmpty()) return;
    // Each failing step returns quietly and leaves the default font.
    fontId_ = QFontDatabase::addApplicationFont(folder + "/" + fonts.last());
    if (fontId_ < 0) return;
    const QStringList families = QFontDatabase::applicationFontFamilies(fontId_);
    if (families.isEmpty()) return;
    base::IniFile fontIni(base::IniFile::Mode::PrivateProfile);
    // A font.ini that does not load gives the defaults: text size 8, header size 10.
    fontIni.load(session_.setupFile("font.ini"));
    const int textSize = int(fontIni.readInteger("Font", "TextSize", 8));
    setFont(QFont(families.first(), textSize));
    QFont header = Label1->font();
    header.setFamily(families.first());
    header.setPointSize(int(fontIni.readInteger("Font", "HeaderSize", 10)));
    Label1->setFont(header);
    QFont title = Text1->font();
    title.setFamily(families.first());
    title.setPointSize(textSize);
    Text1->setFont(title);
}

// The texts that belong to the whole window follow the current language. The
// caption alone changes: the application's display name is left alone, since
// the window system would add it to every title.
void TForm1::applyLanguage() {
    setWindowTitle(expanded("Title", 0));
    Label1->setText(expanded("Language", 0));
    Label2->setText(expanded("Language", 1));
    BtnBack->setText(plain("Buttons", 0));
    BtnNext->setText(plain("Buttons", 1));
    BtnCancel->setText(plain("Buttons", 2));
}

TForm1::Start TForm1::FormCreate(const std::string& exePath, const std::vector<std::string>& args) {
    // Parsed first, so skipChecks, silent and the destination are known for the whole start-up.
    commandLine_ = setup::SetupCommandLine::parse(args);
    try {
        // Order: unpack provides the files that the pictures, font and script come from, and the
        // script is read before the checks and commands that use it.
        session_.unpack(exePath);
        loadPictures();
        try {
            setUpFont();
        } catch (const std::exception& e) {
            // Any exception from the font set-up becomes PackageError code 3.
            throw setup::PackageError(3, e.what());
        }
        session_.readScriptAndLanguage();
        if (!commandLine_.skipChecks) setup::StartupChecks(session_, *probe_, *prompts_).CheckSystem();
        runCommandsBeforeInstallation(session_, *probe_);
        // The variables are read again after the commands before installation.
        session_.evaluateVariables();
    } catch (const setup::PackageError& e) {
        // A PackageError gives the corrupt-package message; other exceptions go through
        // startFailed.
        showCorruptPackage(e.code());
        return Start::Failed;
    } catch (const std::exception& e) {
        return startFailed(e);
    }
    EUser->setText(q(session_.wizard().userName));
    ECompany->setText(q(session_.wizard().userCompany));
    for (const std::string& name : session_.languages()) ComboLng->addItem(q(name));
    // findText gives -1 for a language not in the list, which leaves the box with no selection.
    ComboLng->setCurrentIndex(
        ComboLng->findText(q(session_.preselectedLanguage()), Qt::MatchExactly | Qt::MatchCaseSensitive));
    applyLanguage();

    // Finds a session variable by name, ignoring case, and takes the first match; nullopt means
    // unset, which differs from an empty value.
    auto variable = [&](const char* name) -> std::optional<std::string> {
        for (const auto& [n, v] : session_.variables())
            if (base::utf8::equalsNoCase(n, name)) return v;
        return std::nullopt;
    };
    if (auto v = variable("<UserNameVar>")) EUser->setText(q(*v));
    if (auto v = variable("<CompanyNameVar>")) ECompany->setText(q(*v));
    // Unlike the two fields above, this one is always set, to an empty text when the variable is
    // missing.
    ECustomInfo->setText(q(variable("<CustomUserInfoVar>").value_or("")));

    setDestination(q(setup::pathField(session_.expand(session_.script().text(setup::keys::InstallationPath)))));
    // A destination on the command line replaces the script's path.
    if (commandLine_.destination) setDestination(q(setup::pathField(session_.expand(*commandLine_.destination))));
    flags_ = setup::PageFlags::from(session_.script(), session_.languages().size());
    fillProgramGroups();
    try {
        // A previous version found here overrides both destinations and locks them; a failure ends
        // the setup like a start-up failure.
        if (auto previous = setup::StartupChecks(session_, *probe_, *prompts_).FindPreviousVersion())
            upgradeInPlace(*previous);
    } catch (const std::exception& e) {
        return startFailed(e);
    }
    prepareChoices();

    // The window is never shown here; FormCreate returns Ended or Failed.
    if (session_.script().flag(setup::keys::SilentInstall) || commandLine_.silent) {
        // On this thread; events are seen between blocks, so a termination signal can stop it.
        base::PumpingJob job([] { QCoreApplication::processEvents(); }, prompts_);
        // silentJob_ points at this local job only while it runs, so abortInstallation can cancel
        // it; it is cleared before the job is destroyed.
        silentJob_ = &job;
        NoView view;
        bool aborted = false;
        try {
            job.run([&](base::JobContext& context) { setup::RunInstallation(session_, installChoices(), view, context); });
        } catch (const setup::SetupAborted&) {
            // An abort gives no message; any other error is shown.
            aborted = true;
        } catch (const std::exception& e) {
            prompts_->error("Setup", e.what());
            aborted = true;
        }
        silentJob_ = nullptr;
        // Runs whether the installation ended normally or not.
        endSetup();
        return aborted ? Start::Failed : Start::Ended;
    }
    return Start::Wizard;
}

// A refused check has said why; the registry store's file that cannot be read
// is named with the reason.
TForm1::Start TForm1::startFailed(const std::exception& e) {
    // A SetupAborted is not shown again; every other exception is shown with its text.
    if (!dynamic_cast<const setup::SetupAborted*>(&e)) prompts_->error("Setup", e.what());
    endSetup();
    return Start::Failed;
}

void TForm1::fillProgramGroups() {
    const setup::SetupScript& script = session_.script();
    const std::string group = session_.expand(script.text(setup::keys::ProgramGroup));
    ComboBox1->addItem(q(group));
    const setup::SpecialFolders& f = session_.folders();
    // UserMenu 1 chooses the common programs menu; any other value chooses the user's own.
    const std::string& menu = script.integer(setup::keys::UserMenu) == 1 ? f.commonProgramsMenu : f.programsMenu;
    for (const std::string& folder : setup::programMenuFolders(menu)) ComboBox1->addItem(q(folder + "/" + group));
    ComboBox1->setCurrentIndex(0);
    session_.wizard().programGroup = group;
}

// The installation goes over the earlier one in its folder, and in its program
// group when its log names one.
void TForm1::upgradeInPlace(const setup::PreviousVersion& previous) {
    setDestination(q(previous.destination));
    Edit1->setEnabled(false);
    Button4->setEnabled(false);
    // Without a recorded group only the destination is fixed; the group stays choosable.
    if (!previous.programGroup) return;
    ComboBox1->clear();
    ComboBox1->addItem(q(*previous.programGroup));
    ComboBox1->setCurrentIndex(0);
    session_.wizard().programGroup = *previous.programGroup;
    ComboBox1->setEnabled(false);
    CheckBox2->setEnabled(false);
}

// The shortcut and association boxes the script calls for.
void TForm1::prepareChoices() {
    const setup::SetupScript& script = session_.script();
    for (const std::string& value : script.listValues(setup::sections::Shortcuts)) {
        // A value naming the desktop or quick launch location shows that box, checked.
        if (value.find("Desktop>") != std::string::npos) CheckBox3->show(), CheckBox3->setChecked(true);
        if (value.find("<QuickLaunch>") != std::string::npos) CheckBox4->show(), CheckBox4->setChecked(true);
    }
    if (script.ini().sectionExists(setup::sections::Extensions)) {
        // Only the first field of entry 0 is used; with no fields the extension shown is just the
        // dot.
        const auto fields = setup::splitFields(script.value(setup::sections::Extensions, "0"), setup::kFieldSeparator);
        const std::string ext = fields.empty() ? std::string() : fields[0];
        CheckBox5->setText(shown(setup::FormatMessageText(session_.language().text("ShortcutsFolder", 6), "." + ext)));
        CheckBox5->show();
        CheckBox5->setChecked(true);
    }
}

void TForm1::setDestination(const QString& text) {
    Edit1->setText(text);
    // Edit1's text and the wizard's installDir are set together here.
    session_.wizard().installDir = text.toStdString();
}

void TForm1::ComboLngChange(int index) {
    session_.loadLanguage(ComboLng->itemText(index).toStdString());
    applyLanguage();
    ComboLng->setFocus();
}

void TForm1::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Only the first show centres the window and opens the language page.
    if (activated_) return;
    activated_ = true;
    if (const QScreen* s = screen()) move(s->availableGeometry().center() - rect().center());
    ShowPage(setup::PageLanguage, true);
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    // Enter in the language box or the destination edit acts as Next and is consumed.
    if ((watched == ComboLng || watched == Edit1) && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            BtnNextClick();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Escape closes the window the way the close box does: through the question.
void TForm1::reject() { close(); }

void TForm1::BtnCancelClick() { close(); }

void TForm1::abortInstallation() {
    // A windowed job is asked to stop and ends on its own; a silent job is cancelled. With neither
    // running, nothing happens.
    if (job_) job_->requestAbort();
    if (silentJob_) silentJob_->cancel();
}

void TForm1::closeEvent(QCloseEvent* event) {
    // Once ending, or on the finish page, the window closes without the question; from the finish
    // page it first runs the chosen finish actions.
    if (ending_ || page_ == setup::PageFinish) {
        if (!ending_) FinishSetup();
        event->accept();
        return;
    }
    if (!prompts_->yesNo(session_.expandedText("Messages", 0), session_.expandedText("Messages", 1))) {
        event->ignore();
        return;
    }
    if (job_) {
        // The installation sees the request and ends; the setup ends with it.
        job_->requestAbort();
        // While the installation runs, the close is refused; the job's end ends the setup.
        event->ignore();
        return;
    }
    // Here page_ is not the finish page, so no finish actions run.
    FinishSetup();
    event->accept();
}

void TForm1::FinishSetup() {
    if (finished_) return;
    finished_ = true;
    auto run = [&](QCheckBox* box, const setup::TextKey& key, bool isPath) {
        // A hidden or unchecked box runs nothing; path commands go through pathField first.
        if (box->isHidden() || !box->isChecked()) return;
        const std::string command = session_.expand(session_.script().text(key));
        actions_.runCommandLine(isPath ? setup::pathField(command) : command);
    };
    if (page_ == setup::PageFinish) {
        run(CheckLaunchFile, setup::keys::LaunchFileName, true);
        run(CheckViewReadme, setup::keys::ViewReadmeFile, true);
        run(CheckCustomRun, setup::keys::CustomActionCommand, false);
        if (!RadioGroup1->isHidden() && RadioRestartNow->isChecked()) actions_.restart();
    }
    endSetup();
}

// Everything the setup holds is released and its data folder removed; the
// window then closes without asking.
void TForm1::endSetup() {
    // Set first, so any later close is accepted without asking.
    ending_ = true;
    if (fontId_ >= 0) QFontDatabase::removeApplicationFont(fontId_);
    fontId_ = -1;
    session_.finish();
}
