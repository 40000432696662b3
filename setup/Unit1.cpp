#include "setup/Unit1.h"

#include "base/inifile.h"
#include "setup/core/lcid.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QFontDatabase>
#include <QFrame>
#include <QLabel>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>

namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }

// Texts carry Windows line breaks; Qt shows a bare line feed.
QString shown(const std::string& s) { return q(s).replace(QStringLiteral("\r\n"), QStringLiteral("\n")); }

setup::SetupSession::Options sessionOptions() {
    setup::SetupSession::Options o;
    o.environment = setup::SetupEnvironment::fromProcess();
    o.systemLanguageId = setup::languageIdForLocale(QLocale::system().name().toStdString());
    o.shortDate = [] { return QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat).toStdString(); };
    return o;
}

}  // namespace

TForm1::TForm1(QWidget* parent) : QDialog(parent), session_(sessionOptions()) {
    setObjectName("Form1");
    setFixedSize(500, 362);
    setWindowFlags(Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);

    auto* panel = new QFrame(this);
    panel->setObjectName("Panel1");
    panel->setGeometry(0, 0, 500, 314);
    panel->setAutoFillBackground(true);
    QPalette pal = panel->palette();
    pal.setColor(QPalette::Window, Qt::white);
    panel->setPalette(pal);

    Image1 = new QLabel(panel);
    Image1->setObjectName("Image1");
    Image1->setGeometry(0, 0, 164, 314);
    Image1->setScaledContents(true);

    Label1 = new QLabel(panel);
    Label1->setObjectName("Label1");
    Label1->setGeometry(178, 16, 308, 40);
    Label1->setWordWrap(true);
    QFont bold = Label1->font();
    bold.setBold(true);
    bold.setPointSize(10);
    Label1->setFont(bold);

    Label2 = new QLabel(panel);
    Label2->setObjectName("Label2");
    Label2->setGeometry(178, 64, 308, 40);
    Label2->setWordWrap(true);
    Label2->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    ComboLng = new QComboBox(panel);
    ComboLng->setObjectName("ComboLng");
    ComboLng->setGeometry(178, 110, 308, 21);

    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    line->setGeometry(0, 314, 500, 2);

    BtnBack = new QPushButton(this);
    BtnBack->setObjectName("BtnBack");
    BtnBack->setGeometry(256, 327, 75, 23);
    BtnBack->setEnabled(false);
    BtnNext = new QPushButton(this);
    BtnNext->setObjectName("BtnNext");
    BtnNext->setGeometry(331, 327, 75, 23);
    BtnNext->setEnabled(false);
    BtnCancel = new QPushButton(this);
    BtnCancel->setObjectName("BtnCancel");
    BtnCancel->setGeometry(415, 327, 75, 23);

    connect(BtnCancel, &QPushButton::clicked, this, &TForm1::BtnCancelClick);
    connect(ComboLng, &QComboBox::activated, this, &TForm1::ComboLngChange);
}

TForm1::~TForm1() { FinishSetup(); }

void TForm1::FinishSetup() {
    if (fontId_ >= 0) QFontDatabase::removeApplicationFont(fontId_);
    fontId_ = -1;
    session_.finish();
}

void TForm1::showCorruptPackage(int code) {
    QMessageBox::critical(nullptr, QStringLiteral("Error"), shown(setup::corruptPackageMessage(code)));
    FinishSetup();
}

void TForm1::loadPictures() {
    for (auto [name, image] : {std::pair{setup::kWizardPictureName, &wizardPicture_},
                               std::pair{setup::kHeaderPictureName, &headerPicture_}}) {
        const QString path = q(session_.setupFile(name));
        if (!image->load(path)) throw setup::PackageError(2, "cannot load " + path.toStdString());
    }
    Image1->setPixmap(QPixmap::fromImage(wizardPicture_));
}

void TForm1::setUpFont() {
    // The last "*.ttf" of the setup data becomes the window's font; failures are ignored.
    const QString folder = q(session_.data().folder);
    const QStringList fonts = QDir(folder).entryList({QStringLiteral("*.ttf")}, QDir::Files, QDir::Name);
    if (fonts.isEmpty()) return;
    fontId_ = QFontDatabase::addApplicationFont(folder + "/" + fonts.last());
    if (fontId_ < 0) return;
    const QStringList families = QFontDatabase::applicationFontFamilies(fontId_);
    if (families.isEmpty()) return;
    base::IniFile fontIni(base::IniFile::Mode::PrivateProfile);
    fontIni.load(session_.setupFile("font.ini"));
    setFont(QFont(families.first(), int(fontIni.readInteger("Font", "TextSize", 8))));
    QFont header = Label1->font();
    header.setFamily(families.first());
    header.setPointSize(int(fontIni.readInteger("Font", "HeaderSize", 10)));
    Label1->setFont(header);
}

// The texts that belong to the whole window follow the current language.
void TForm1::applyLanguage() {
    const setup::LanguageFile& lang = session_.language();
    const QString title = shown(session_.expandedText("Title", 0));
    setWindowTitle(title);
    QApplication::setApplicationDisplayName(title);
    Label1->setText(shown(session_.expandedText("Language", 0)));
    Label2->setText(shown(session_.expandedText("Language", 1)));
    BtnBack->setText(q(lang.text("Buttons", 0)));
    BtnNext->setText(q(lang.text("Buttons", 1)));
    BtnCancel->setText(q(lang.text("Buttons", 2)));
}

bool TForm1::FormCreate(const std::string& exePath) {
    try {
        session_.unpack(exePath);
        loadPictures();
        try {
            setUpFont();
        } catch (const std::exception& e) {
            throw setup::PackageError(3, e.what());
        }
        session_.readScriptAndLanguage();
    } catch (const setup::PackageError& e) {
        showCorruptPackage(e.code());
        return false;
    }
    for (const std::string& name : session_.languages()) ComboLng->addItem(q(name));
    ComboLng->setCurrentIndex(
        ComboLng->findText(q(session_.preselectedLanguage()), Qt::MatchExactly | Qt::MatchCaseSensitive));
    applyLanguage();
    session_.wizard().installDir = setup::pathField(session_.expand(session_.script().text(setup::keys::InstallationPath)));
    return true;
}

void TForm1::ComboLngChange(int index) {
    session_.loadLanguage(ComboLng->itemText(index).toStdString());
    applyLanguage();
    ComboLng->setFocus();
}

void TForm1::BtnCancelClick() {
    const QString caption = shown(session_.expandedText("Messages", 0));
    const QString question = shown(session_.expandedText("Messages", 1));
    if (QMessageBox::question(this, caption, question, QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes) return;
    FinishSetup();
    close();
}
