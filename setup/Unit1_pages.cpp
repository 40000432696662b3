// The wizard's pages: what each shows, the checks on Next, Browse, and the
// installing page that runs the installation as a job.
#include "setup/Unit1.h"

#include "base/pathrules.h"
#include "setup/core/langfile.h"
#include "setup/core/rtf.h"
#include "setup/installationjob.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTextBrowser>
#include <QTimer>
#include <QUrl>

namespace {

// Converts a std::string from the session into a QString for the widgets.
QString q(const std::string& s) { return QString::fromStdString(s); }
// Same conversion, with each CRLF pair turned into one LF, so texts with CRLF line ends break once
// per line in the Qt labels.
QString shown(const std::string& s) { return q(s).replace(QStringLiteral("\r\n"), QStringLiteral("\n")); }

// Gives the locale's decimal separator as one ASCII char for FormatSize. A separator longer than
// one character, or outside ASCII, falls back to '.'; a ',' separator is kept as ','.
char decimalPoint() {
    const QString point = QLocale::system().decimalPoint();
    return point.size() == 1 && point[0].unicode() < 128 ? char(point[0].unicode()) : '.';
}

}  // namespace

// Wires each control to its handler. The field lambdas keep session_.wizard() equal to what the
// edits hold, so session_.expand always sees the current values.
void TForm1::connectEvents() {
    connect(BtnNext, &QPushButton::clicked, this, &TForm1::BtnNextClick);
    connect(BtnBack, &QPushButton::clicked, this, &TForm1::BtnBackClick);
    connect(BtnCancel, &QPushButton::clicked, this, &TForm1::BtnCancelClick);
    connect(ComboLng, &QComboBox::activated, this, &TForm1::ComboLngChange);
    // Next is enabled only while the licence box is ticked. fillLicense disables it whenever the
    // agreement must be accepted.
    connect(CheckBox1, &QCheckBox::clicked, this, [this](bool ticked) {
        BtnNext->setEnabled(ticked);
        if (ticked) BtnNext->setFocus();
    });
    // Ticking this box puts the script's expanded group name back into ComboBox1 and locks it.
    // Unticking only unlocks it, and the name it was given stays.
    connect(CheckBox2, &QCheckBox::clicked, this, [this](bool ticked) {
        ComboBox1->setEditText(q(session_.expand(session_.script().text(setup::keys::ProgramGroup))));
        ComboBox1->setEnabled(!ticked);
    });
    connect(Button4, &QPushButton::clicked, this, &TForm1::Button4Click);
    for (QCheckBox* box : {CheckLaunchFile, CheckViewReadme, CheckCustomRun})
        connect(box, &QCheckBox::clicked, this, [this] { BtnNext->setFocus(); });
    for (QRadioButton* r : {RadioRestartNow, RadioRestartLater})
        connect(r, &QRadioButton::clicked, this, [this] { BtnNext->setFocus(); });
    // Placeholders read the fields as they are at each moment.
    connect(Edit1, &QLineEdit::textChanged, this, [this](const QString& t) { session_.wizard().installDir = t.toStdString(); });
    connect(ComboBox1, &QComboBox::editTextChanged, this,
            [this](const QString& t) { session_.wizard().programGroup = t.toStdString(); });
    // Binds one line edit to one std::string member of WizardFields through a pointer-to-member.
    // textChanged copies every change, including setText from code. textEdited fires only when the
    // user edits, so userFieldsEdited_ is set only by the user's own changes.
    auto field = [this](QLineEdit* edit, std::string setup::WizardFields::*member) {
        connect(edit, &QLineEdit::textChanged, this, [this, member](const QString& t) { session_.wizard().*member = t.toStdString(); });
        connect(edit, &QLineEdit::textEdited, this, [this] { userFieldsEdited_ = true; });
    };
    field(EUser, &setup::WizardFields::userName);
    field(ECompany, &setup::WizardFields::userCompany);
    field(ECustomInfo, &setup::WizardFields::customUserInfo);
    // The viewers are built with setOpenLinks(false), so a clicked link goes to the desktop's URL
    // handler instead of loading in the viewer.
    for (QTextBrowser* viewer : {RichEdit1, RichEdit2})
        connect(viewer, &QTextBrowser::anchorClicked, this, [](const QUrl& url) { QDesktopServices::openUrl(url); });
    // Events of both widgets pass through this form's eventFilter before the widget gets them.
    ComboLng->installEventFilter(this);
    Edit1->installEventFilter(this);
}

// Shows one page and records it in page_. Every page-specific widget is hidden and the button
// captions are reset first, so each page starts from the same state whatever page came before.
void TForm1::ShowPage(int page, bool forward) {
    page_ = page;
    BtnBack->show();
    BtnNext->show();
    BtnNext->setEnabled(true);
    for (QWidget* w : std::initializer_list<QWidget*>{Panel1, Panel2, P1, P2, P3, P4, P5, P6, P7, ComboLng,
                                                      CheckLaunchFile, CheckViewReadme, CheckCustomRun, RadioGroup1})
        w->hide();
    BtnBack->setText(plain("Buttons", 0));
    BtnNext->setText(plain("Buttons", 1));
    BtnCancel->setText(plain("Buttons", 2));

    // Only pages before installing can be skipped. A page that flags_ does not show is replaced by
    // flags_.landing for the travel direction, and ShowPage runs again for that page. If landing
    // returns the same page, nothing new is shown.
    if (page < setup::PageInstalling) {
        if (flags_.lastBeforeInstalling(page)) BtnNext->setText(plain("Buttons", 3));
        if (flags_.firstShown(page)) BtnBack->hide();
        if (!flags_.shown(page)) {
            const int landing = flags_.landing(page, forward);
            if (landing != page) ShowPage(landing, forward);
            return;
        }
    }
    // Next takes focus unless a case picks another control. The installing page, and a finish page
    // that closes itself, return before this step.
    QWidget* focus = BtnNext;
    switch (page) {
    case setup::PageLanguage:
        Label1->setText(expanded("Language", 0));
        Label2->setText(expanded("Language", 1));
        Panel1->show();
        ComboLng->show();
        break;
    case setup::PageWelcome:
        Label1->setText(expanded("Welcome", 0));
        Label2->setText(expanded("Welcome", 1));
        Panel1->show();
        break;
    case setup::PageLicense:
        fillLicense();
        // When the agreement must be accepted, focus goes to the tick box, because Next stays
        // disabled until it is ticked.
        if (session_.script().flag(setup::keys::AcceptAgreement)) focus = CheckBox1;
        break;
    case setup::PageReadme: fillReadme(); break;
    case setup::PageUserInfo:
        fillUserInfo();
        // Focus goes to the first visible field, from the top down. fillUserInfo must run first
        // because it sets which fields are visible.
        for (QLineEdit* edit : {EUser, ECompany, ECustomInfo})
            if (!edit->isHidden()) {
                focus = edit;
                break;
            }
        break;
    case setup::PageDestination: fillDestination(); break;
    case setup::PageProgramGroup: fillProgramGroup(); break;
    case setup::PageReady: fillReady(); break;
    // Back and Next are hidden and Cancel gets focus. The job starts only after the page texts and
    // panels are in place.
    case setup::PageInstalling:
        Text1->setText(expanded("Install", 0));
        Text2->setText(expanded("Install", 1));
        LTask->setText(expanded("Install", 2));
        Panel2->show();
        P7->show();
        BtnBack->hide();
        BtnNext->hide();
        BtnCancel->setFocus();
        startInstallation();
        return;
    case setup::PageFinish:
        fillFinish();
        // When the script asks for no finish dialog, the Next click is posted to the event loop.
        // page_ is already PageFinish, so the click closes the window after ShowPage has returned.
        if (!session_.script().flag(setup::keys::DialogFinish)) {
            QTimer::singleShot(0, this, &TForm1::BtnNextClick);
            return;
        }
        break;
    }
    focus->setFocus();
}

void TForm1::fillLicense() {
    Text1->setText(expanded("LicenseAgreement", 0));
    Text2->setText(expanded("LicenseAgreement", 1));
    Label4->setText(expanded("LicenseAgreement", 2));
    Label11->setText(expanded("LicenseAgreement", 3));
    CheckBox1->setText(expanded("LicenseAgreement", 4));
    // When acceptance is required, the box starts unticked and Next is disabled until the user
    // ticks it. Otherwise the box is ticked and hidden, Label11 takes its place, and Next gets its
    // own caption.
    if (session_.script().flag(setup::keys::AcceptAgreement)) {
        CheckBox1->setChecked(false);
        CheckBox1->show();
        Label11->hide();
        BtnNext->setEnabled(false);
    } else {
        CheckBox1->setChecked(true);
        CheckBox1->hide();
        Label11->show();
        BtnNext->setText(plain("Buttons", 11));
    }
    // Loads the licence text into RichEdit1 from the "L" file chosen by loadRichText.
    loadRichText(RichEdit1, "L");
    Panel2->show();
    P1->show();
}

void TForm1::fillReadme() {
    Text1->setText(expanded("Readme", 0));
    Text2->setText(expanded("Readme", 1));
    Label18->setText(expanded("Readme", 2));
    loadRichText(RichEdit2, "R");
    Panel2->show();
    P2->show();
}

// "L" or "R" + the language name + ".rtf", else the "(Default)" file; a file
// that cannot be read leaves the viewer as it was.
void TForm1::loadRichText(QTextBrowser* viewer, const std::string& prefix) {
    // The file for the current language is tried first; the "(Default)" file is tried only when
    // that one does not exist.
    QFile file(q(session_.setupFile(prefix + session_.language().name() + ".rtf")));
    if (!file.exists()) file.setFileName(q(session_.setupFile(prefix + "(Default).rtf")));
    if (!file.open(QIODevice::ReadOnly)) return;
    const QByteArray bytes = file.readAll();
    // The whole file is read as RTF and converted to HTML for the viewer.
    viewer->setHtml(q(setup::rtfToHtml(std::string_view(bytes.constData(), size_t(bytes.size())))));
}

void TForm1::fillUserInfo() {
    Text1->setText(expanded("UserInformation", 0));
    Text2->setText(expanded("UserInformation", 1));
    Label5->setText(expanded("UserInformation", 2));
    const setup::SetupScript& script = session_.script();
    struct Field {
        QLabel* label;
        QLineEdit* edit;
        bool shown, required;
        QString caption;
    };
    // One row per field: whether the script shows it, whether it is required, and its caption. The
    // custom field's caption is the script's own expanded name text plus ':'.
    const Field fields[] = {
        {LUser, EUser, script.flag(setup::keys::InfoUserName), script.flag(setup::keys::InfoUserNameReq),
         expanded("UserInformation", 3)},
        {LCompany, ECompany, script.flag(setup::keys::InfoCompany), script.flag(setup::keys::InfoCompanyReq),
         expanded("UserInformation", 4)},
        {LCustomInfo, ECustomInfo, script.flag(setup::keys::InfoCustom), script.flag(setup::keys::InfoCustomReq),
         shown(session_.expand(script.text(setup::keys::InfoCustomName))) + ":"},
    };
    for (const Field& f : fields) {
        f.label->setVisible(f.shown);
        f.edit->setVisible(f.shown);
        // A required field gets '*' after its caption, so a caption "Name" becomes "Name*".
        f.label->setText(f.caption + (f.required ? "*" : ""));
    }
    Panel2->show();
    P3->show();
}

void TForm1::fillDestination() {
    const setup::SetupScript& script = session_.script();
    // After the user has edited the user fields, the script's installation path is expanded again,
    // so its placeholders take the fields' current values. A command-line destination then
    // replaces it. A disabled Edit1 is never changed here.
    if (Edit1->isEnabled() && userFieldsEdited_) {
        setDestination(q(setup::pathField(session_.expand(script.text(setup::keys::InstallationPath)))));
        if (commandLine_.destination) setDestination(q(setup::pathField(session_.expand(*commandLine_.destination))));
    }
    Text1->setText(expanded("DestinationFolder", 0));
    Text2->setText(expanded("DestinationFolder", 1));
    Label10->setText(expanded("DestinationFolder", 2));
    // The browse hint is shown only while Button4 can be used.
    Label6->setText(Button4->isEnabled() ? expanded("DestinationFolder", 3) : QString());
    GroupBox1->setTitle(expanded("DestinationFolder", 4));
    Button4->setText(expanded("Buttons", 7));
    // A negative FilesSize counts as 0 bytes. The size is formatted with the locale's decimal
    // point and placed into message 5.
    const auto required = setup::FormatSize(uint64_t(std::max(0LL, script.integer(setup::keys::FilesSize))), decimalPoint());
    LSpaceRequired->setText(
        shown(session_.expand(setup::FormatMessageText(session_.language().text("DestinationFolder", 5), required))));
    refreshFreeSpace();
    Panel2->show();
    P4->show();
}

// The free space where the destination lies; a relative destination is taken from the home folder.
void TForm1::refreshFreeSpace() {
    const std::string dest = setup::normalisedDestination(Edit1->text().toStdString(), session_.environment().home);
    // An empty normalised destination shows 0 free bytes without querying the file system.
    const uint64_t free = dest.empty() ? 0 : setup::FreeSpaceOf(dest);
    LSpaceFree->setText(shown(session_.expand(setup::FormatMessageText(
        session_.language().text("DestinationFolder", 6), setup::FormatSize(free, decimalPoint())))));
}

void TForm1::fillProgramGroup() {
    Text1->setText(expanded("ShortcutsFolder", 0));
    Text2->setText(expanded("ShortcutsFolder", 1));
    Label3->setText(expanded("ShortcutsFolder", 2));
    CheckBox2->setText(expanded("ShortcutsFolder", 3));
    CheckBox3->setText(expanded("ShortcutsFolder", 4));
    CheckBox4->setText(expanded("ShortcutsFolder", 5));
    Panel2->show();
    P5->show();
}

void TForm1::fillReady() {
    Text1->setText(expanded("ReadyToInstall", 0));
    Text2->setText(expanded("ReadyToInstall", 1));
    Label7->setText(expanded("ReadyToInstall", 2));
    // Builds the ready summary: the destination, then the group unless it is turned off, then any
    // ticked extra tasks under a heading. Each value line starts with a tab, which Memo1's
    // 24-pixel tab stop indents. With only the desktop box ticked, the lines are: destination,
    // group, a blank line, the heading, the desktop line.
    QStringList lines{plain("Setup", 0), "\t" + Edit1->text(), QString()};
    if (!CheckBox2->isChecked()) lines << plain("Setup", 1) << "\t" + ComboBox1->currentText();
    const bool desktop = CheckBox3->isChecked(), quickLaunch = CheckBox4->isChecked(), association = CheckBox5->isChecked();
    if (desktop || quickLaunch || association) {
        lines << QString() << plain("Setup", 2);
        if (desktop) lines << "\t" + expanded("ShortcutsFolder", 4);
        if (quickLaunch) lines << "\t" + expanded("ShortcutsFolder", 5);
        if (association) lines << "\t" + CheckBox5->text();
    }
    Memo1->setPlainText(lines.join('\n'));
    Panel2->show();
    P6->show();
}

void TForm1::fillFinish() {
    const setup::SetupScript& script = session_.script();
    const setup::LanguageFile& lang = session_.language();
    Label1->setText(expanded("SetupComplete", 0));
    // The second part uses message 2 when the last run reported errors in installErrors_, and
    // message 3 otherwise.
    Label2->setText(shown(session_.expand(lang.text("SetupComplete", 1) + "<#><#>" +
                                          lang.text("SetupComplete", installErrors_ ? 2 : 3))));
    CheckLaunchFile->setText(expanded("SetupComplete", 4));
    CheckViewReadme->setText(expanded("SetupComplete", 5));
    CheckCustomRun->setText(shown(session_.expand(script.text(setup::keys::CustomActionName))));
    BtnBack->hide();
    BtnCancel->hide();
    BtnNext->setText(plain("Buttons", 8));
    // When a restart is required, message 6 replaces Label2's text and the restart choice is
    // shown.
    if (script.flag(setup::keys::RestartComputer)) {
        RadioGroup1->show();
        Label2->setText(expanded("SetupComplete", 6));
        RadioGroup1->setTitle(expanded("SetupComplete", 7));
        RadioRestartNow->setText(expanded("SetupComplete", 8));
        RadioRestartLater->setText(expanded("SetupComplete", 9));
    }
    struct Box {
        QCheckBox* box;
        setup::FlagKey shown, ticked;
    };
    // Each of the three finish actions is shown, and ticked in advance, according to its own pair
    // of script flags.
    for (const Box& b : {Box{CheckLaunchFile, setup::keys::LaunchFile, setup::keys::LaunchFileChecked},
                         Box{CheckViewReadme, setup::keys::ViewReadme, setup::keys::ViewReadmeChecked},
                         Box{CheckCustomRun, setup::keys::CustomAction, setup::keys::CustomActionChecked}}) {
        b.box->setVisible(script.flag(b.shown));
        b.box->setChecked(script.flag(b.ticked));
    }
    Panel1->show();
}

// On the finish page Next closes the window. Elsewhere it advances only when checkPage passes, and
// only from pages before installing.
void TForm1::BtnNextClick() {
    if (page_ == setup::PageFinish) {
        close();
        return;
    }
    if (!checkPage()) return;
    if (page_ < setup::PageInstalling) ShowPage(page_ + 1, true);
}

// Passes forward=false, so a hidden page is skipped toward the start instead of toward the end.
void TForm1::BtnBackClick() { ShowPage(page_ - 1, false); }

// Checks the current page before Next moves on. On failure it returns false and moves focus to the
// control at fault. Warnings use the window title as their caption.
bool TForm1::checkPage() {
    const std::string caption = windowTitle().toStdString();
    if (page_ == setup::PageUserInfo) {
        const setup::SetupScript& script = session_.script();
        for (auto [edit, required] : {std::pair{EUser, script.flag(setup::keys::InfoUserNameReq)},
                                      std::pair{ECompany, script.flag(setup::keys::InfoCompanyReq)},
                                      std::pair{ECustomInfo, script.flag(setup::keys::InfoCustomReq)}}) {
            // A visible required field left empty only takes focus; no message is shown.
            if (!edit->isHidden() && required && edit->text().isEmpty()) {
                edit->setFocus();
                return false;
            }
        }
    }
    if (page_ == setup::PageDestination) {
        // A destination shorter than two characters, such as "/" alone, is refused.
        if (Edit1->text().size() < 2) {
            prompts_->warning(caption, session_.expandedText("DestinationFolder", 1));
            Edit1->setFocus();
            return false;
        }
        const std::string dest = setup::normalisedDestination(Edit1->text().toStdString(), session_.environment().home);
        const uint64_t needed = uint64_t(std::max(0LL, session_.script().integer(setup::keys::FilesSize)));
        // Free space is checked only for absolute destinations. When space is short, the
        // free-space label is refreshed and the warning names the mount point holding the
        // destination.
        if (!dest.empty() && dest.front() == '/' && setup::FreeSpaceOf(dest) < needed) {
            refreshFreeSpace();
            prompts_->warning(caption, session_.expand(setup::FormatMessageText(
                                      session_.language().text("DestinationFolder", 7), setup::mountPointOf(dest))));
            Button4->setFocus();
            return false;
        }
    }
    // The group name may not be empty when leaving this page.
    if (page_ == setup::PageProgramGroup && ComboBox1->currentText().isEmpty()) {
        prompts_->warning(caption, session_.expandedText("ShortcutsFolder", 0));
        ComboBox1->setFocus();
        return false;
    }
    return true;
}

void TForm1::Button4Click() {
    // The browse dialog's title is the page heading plus ':'.
    const QString title = Text1->text() + ":";
    const QString chosen = actions_.chooseFolder(title, Edit1->text());
    // A result shorter than two characters, such as an empty string, leaves the destination as it
    // was.
    if (chosen.size() < 2) return;
    // How the chosen folder combines with the current text is left to browsedDestination and the
    // script's SelectFolderMode.
    setDestination(q(setup::browsedDestination(Edit1->text().toStdString(), chosen.toStdString(),
                                               session_.script().integer(setup::keys::SelectFolderMode))));
    refreshFreeSpace();
    BtnNext->setFocus();
}

// Takes a snapshot of the page options for the job. The "shown" values come from isHidden, so a
// box that stays hidden reports shown = false even when it is ticked.
setup::InstallChoices TForm1::installChoices() const {
    setup::InstallChoices c;
    // A disabled destination edit counts as locked.
    c.destinationLocked = !Edit1->isEnabled();
    c.noProgramGroup = CheckBox2->isChecked();
    c.desktopShown = !CheckBox3->isHidden();
    c.desktopTicked = CheckBox3->isChecked();
    c.quickLaunchShown = !CheckBox4->isHidden();
    c.quickLaunchTicked = CheckBox4->isChecked();
    c.associationShown = !CheckBox5->isHidden();
    c.associationTicked = CheckBox5->isChecked();
    return c;
}

void TForm1::startInstallation() {
    ProgressBar1->setValue(0);
    // job_ owns the job. Its signals drive the progress bar and the two labels, and ended hands
    // control to installationEnded.
    job_ = std::make_unique<InstallationJob>(session_, installChoices(), *prompts_);
    connect(job_.get(), &InstallationJob::progressed, ProgressBar1, &QProgressBar::setValue);
    connect(job_.get(), &InstallationJob::taskChanged, LTask, &QLabel::setText);
    connect(job_.get(), &InstallationJob::fileChanged, LFile, &QLabel::setText);
    connect(job_.get(), &InstallationJob::ended, this, &TForm1::installationEnded);
    job_->start();
}

void TForm1::installationEnded(bool aborted, setup::InstallResult result) {
    // The job is still delivering this end: it goes once the call is over.
    job_.release()->deleteLater();
    // Edit1 shows the install folder as the session holds it after the run.
    Edit1->setText(q(session_.wizard().installDir));
    // Kept for fillFinish, which picks its message from it.
    installErrors_ = result.errors;
    if (aborted || result.cancelled) {
        // The setup ends here, without the finish page's actions.
        endSetup();
        close();
        return;
    }
    ShowPage(setup::PageFinish, true);
}
