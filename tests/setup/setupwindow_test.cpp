// The window of the setup program when its own file carries no package: this
// test program is such a file.
#include "setup/Unit1.h"

#include "tests/support/tempdir.h"
#include "tests/setup/runprogram.h"

#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

TEST(SetupWindow, CorruptPackageIsReportedInTheErrorBox) {
    testsupport::TempDir tmp;
    ::setenv("TMPDIR", tmp.path().c_str(), 1);
    QString title, text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        title = box->windowTitle();
        text = box->text();
        icon = box->icon();
        box->accept();
    });
    TForm1 form;
    EXPECT_FALSE(form.FormCreate());
    ::unsetenv("TMPDIR");
    EXPECT_EQ(title, "Error");
    EXPECT_EQ(text, "The setup file is corrupt.\n\nCode: 1");
    EXPECT_EQ(icon, QMessageBox::Critical);
    EXPECT_TRUE(testsupport::entriesStartingWith(tmp.path(), "KUTMP").empty());
}

}  // namespace
