// Saves pictures of the archive dialogs and of the status bar during an
// operation, to look at. Usage: archivedialogs_pictures <output folder>
#include "archive/ui/archivedialogs.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPixmap>

using namespace orvo::archive::ui;

namespace {

void save(QWidget& w, const QString& folder, const char* name) {
    w.show();
    QApplication::processEvents();
    w.grab().save(folder + "/" + name + ".png");
    w.hide();
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc < 2) return 2;
    const QString folder = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(folder);
    TfrmOverWrite overwrite("/home/someone/Documents/projects/2024/reports/quarterly/summary-final-version.txt");
    save(overwrite, folder, "frmOverWrite");
    TPasswordDlg password;
    password.findChild<QLineEdit*>("PasswordEdit")->setText("secret");
    save(password, folder, "PasswordDlg");
    TInvalidPwdDlg invalid;
    save(invalid, folder, "InvalidPwdDlg");
    return 0;
}
