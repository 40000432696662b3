#include "setup/Unit1.h"

#include "base/pathrules.h"
#include "setup/core/lcid.h"
#include "setup/core/setupfolder.h"
#include "setup/core/variables.h"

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

}  // namespace

TForm1::TForm1(QWidget* parent) : QDialog(parent) {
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
    if (finished_) return;
    finished_ = true;
    language_.release();
    if (fontId_ >= 0) QFontDatabase::removeApplicationFont(fontId_);
    if (!data_.folder.empty()) setup::RemoveSetupFolder(data_.folder);
}

void TForm1::showCorruptPackage(int code) {
    QMessageBox::critical(nullptr, QStringLiteral("Error"), shown(setup::corruptPackageMessage(code)));
    FinishSetup();
}

void TForm1::loadPictures() {
    for (auto [name, image] : {std::pair{setup::kWizardPictureName, &wizardPicture_},
                               std::pair{setup::kHeaderPictureName, &headerPicture_}}) {
        const QString path = q(base::pathrules::join(data_.folder, name));
        if (!image->load(path)) throw setup::PackageError(2, "cannot load " + path.toStdString());
    }
    Image1->setPixmap(QPixmap::fromImage(wizardPicture_));
}

void TForm1::setUpFont() {
    // The last "*.ttf" of the setup data becomes the window's font; failures are ignored.
    const QStringList fonts = QDir(q(data_.folder)).entryList({QStringLiteral("*.ttf")}, QDir::Files, QDir::Name);
    if (fonts.isEmpty()) return;
    fontId_ = QFontDatabase::addApplicationFont(q(data_.folder) + "/" + fonts.last());
    if (fontId_ < 0) return;
    const QStringList families = QFontDatabase::applicationFontFamilies(fontId_);
    if (families.isEmpty()) return;
    setup::SetupScript fontIni;
    fontIni.load(base::pathrules::join(data_.folder, "font.ini"));
    QFont f(families.first(), int(fontIni.ini().readInteger("Font", "TextSize", 8)));
    setFont(f);
    QFont header = Label1->font();
    header.setFamily(families.first());
    header.setPointSize(int(fontIni.ini().readInteger("Font", "HeaderSize", 10)));
    Label1->setFont(header);
}

std::string TForm1::ExpandPlaceholders(std::string_view text) const {
    return setup::ExpandPlaceholders(text, variables_, *placeholders_);
}

void TForm1::loadLanguage(const std::string& name) {
    language_.load(data_.folder, name);
    wizard_.language = name;
    wizard_.lng = language_.lng();
    wizard_.lngId = language_.id();
    const QString title = shown(ExpandPlaceholders(language_.text("Title", 0)));
    setWindowTitle(title);
    QApplication::setApplicationDisplayName(title);
    Label1->setText(shown(ExpandPlaceholders(language_.text("Language", 0))));
    Label2->setText(shown(ExpandPlaceholders(language_.text("Language", 1))));
    BtnBack->setText(q(language_.text("Buttons", 0)));
    BtnNext->setText(q(language_.text("Buttons", 1)));
    BtnCancel->setText(q(language_.text("Buttons", 2)));
}

bool TForm1::FormCreate() {
    try {
        data_ = setup::unpackSetupData(setup::ownExecutablePath(), setup::temporaryFolder());
        loadPictures();
        try {
            setUpFont();
        } catch (const std::exception& e) {
            throw setup::PackageError(3, e.what());
        }
    } catch (const setup::PackageError& e) {
        showCorruptPackage(e.code());
        return false;
    }

    env_ = setup::SetupEnvironment::fromProcess();
    folders_ = setup::SpecialFolders::from(env_);
    registry_ = std::make_unique<setup::RegistryStore>(env_);
    script_.load(base::pathrules::join(data_.folder, setup::kScriptName));
    auto owner = registry_->readValue(setup::RegistryRoot::LocalMachine,
                                      "SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion", "RegisteredOwner");
    wizard_.userName = owner && owner->isText() ? owner->text : std::string();
    const int systemLanguage = setup::languageIdForLocale(QLocale::system().name().toStdString());
    setup::RunFacts facts{data_.exePath, data_.folder, systemLanguage,
                          [] { return QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat).toStdString(); }};
    placeholders_ = std::make_unique<setup::SystemPlaceholders>(script_, *registry_, folders_, wizard_, facts);
    setup::evaluateVariables(script_, *registry_, *placeholders_, variables_);

    const auto languages = setup::listLanguages(data_.folder);
    if (languages.empty()) {
        showCorruptPackage(0);
        return false;
    }
    for (const std::string& name : languages) ComboLng->addItem(q(name));
    const std::string selected =
        setup::selectLanguage(languages, data_.folder, script_.text(setup::keys::DefaultLanguage),
                              script_.flag(setup::keys::AutoDetectLanguage), systemLanguage);
    ComboLng->setCurrentIndex(ComboLng->findText(q(selected), Qt::MatchExactly | Qt::MatchCaseSensitive));
    loadLanguage(selected);
    wizard_.installDir = ExpandPlaceholders(script_.text(setup::keys::InstallationPath));
    return true;
}

void TForm1::ComboLngChange(int index) {
    language_.release();
    loadLanguage(ComboLng->itemText(index).toStdString());
    ComboLng->setFocus();
}

void TForm1::BtnCancelClick() {
    const QString caption = shown(ExpandPlaceholders(language_.text("Messages", 0)));
    const QString question = shown(ExpandPlaceholders(language_.text("Messages", 1)));
    if (QMessageBox::question(this, caption, question, QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes) return;
    FinishSetup();
    close();
}
