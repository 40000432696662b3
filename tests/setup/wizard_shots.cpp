// Pictures of the wizard's pages for a person to look at: Orvo's own setup
// data over a small package, installed into a temporary home on the offscreen
// platform. usage: setup_wizard_shots OUTPUT_FOLDER
#include "setup/Unit1.h"

#include "tests/setup/installfixture.h"

#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QImage>
#include <QPushButton>

#include <iostream>

namespace {

// Decodes the image file at this path, converts it to 24-bit RGB and encodes it as BMP into an
// in-memory buffer, so the bytes can go straight into the fixture's extra package data without a
// temporary file.
std::string asBmp(const QString& png) {
    QImage image(png);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.convertToFormat(QImage::Format_RGB888).save(&buffer, "BMP");
    return bytes.toStdString();
}

}  // namespace

int main(int argc, char** argv) {
    // Sets the offscreen platform only when none is given, so one set in the environment still
    // wins; it has to happen before QApplication is built, because Qt picks the platform while
    // constructing it.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // A missing folder exits with 2, apart from the 1 used when the wizard does not start or does
    // not finish.
    if (argc < 2) {
        std::cerr << "usage: setup_wizard_shots OUTPUT_FOLDER\n";
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[1]);
    const QString data = QStringLiteral(SETUP_PACKAGE_DIR);

    testsupport::InstallFixture fixture;
    fixture.extraData["kuwizard.bmp"] = asBmp(data + "/wizard.png");
    fixture.extraData["kuheader.bmp"] = asBmp(data + "/header.png");
    fixture.extraData["L(Default).rtf"] = testsupport::TempDir::read((data + "/L(Default).rtf").toStdString());
    std::string script = testsupport::TempDir::read((data + "/kusetup.ini").toStdString());
    // Fills in the version placeholder, whose text is 9 characters long; if the script has no
    // placeholder, find returns npos and replace throws std::out_of_range.
    script.replace(script.find("@VERSION@"), 9, "0.1.0");
    const std::string package = fixture.buildPackage(
        script, {{"Orvo", "#!/bin/sh\n", 1700000000, 0755}, {"orvo-zip", "#!/bin/sh\n", 1700000000, 0755},
                 {"README.md", "# Orvo\n", 1700000000, 0644}, {"licence.txt", "as is\n", 1700000000, 0644},
                 {"orvo.png", "png", 1700000000, 0644}, {"7-Zip.txt", "7-Zip\n", 1700000000, 0644},
                 {"Uninstall.exe", "#!/bin/sh\n", 1700000000, 0755}});

    TForm1 form(fixture.env);
    // A no-op command runner, so no finish action can start a program while the pictures are
    // taken.
    form.actions().runCommandLine = [](const std::string&) {};
    if (form.FormCreate(package) != TForm1::Start::Wizard) return 1;
    form.show();
    // Pending events are handled before each grab so the page just switched to is laid out and
    // painted in the picture.
    auto shoot = [&](const char* name) {
        QApplication::processEvents();
        const QString file = out + "/setup-" + name + ".png";
        form.grab().save(file);
        std::cout << file.toStdString() << "\n";
    };
    auto next = [&] { form.findChild<QPushButton*>("BtnNext")->click(); };
    // The shot names assume each Next lands on exactly these pages in turn, as the package script
    // switches them on.
    shoot("welcome");
    next();
    shoot("licence");
    next();
    shoot("destination");
    next();
    shoot("programgroup");
    next();
    shoot("ready");
    next();
    // After Ready's Next the installation runs while events are processed; page 10 is the finish
    // page, waited for for up to 20 seconds in 20 ms slices.
    QElapsedTimer t;
    t.start();
    while (form.currentPage() != 10 && t.elapsed() < 20000) QApplication::processEvents(QEventLoop::AllEvents, 20);
    form.findChild<QCheckBox*>("CheckLaunchFile")->setChecked(true);
    shoot("finish");
    // The finish shot is saved even after a timeout; the exit status alone tells whether page 10
    // was reached.
    return form.currentPage() == 10 ? 0 : 1;
}
