// The file tools inside the main window: new text files from both panes,
// each opened for renaming in its list.
#include "app/ui/main.h"
#include "panes/ui/filepane.h"
#include "panes/ui/shelllist.h"
#include "tests/app/ui/install.h"
#include "tests/support/fakeprompts.h"

#include <QAbstractItemView>
#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }

bool exists(const std::string& p) {
    struct stat st{};
    return ::stat(p.c_str(), &st) == 0;
}

// The text of the name editor open in the pane's list, "" when none is open.
QString editedName(panes::FilePane& pane) {
    for (int i = 0; i < 300; ++i) {
        for (QLineEdit* e : pane.list()->currentView()->viewport()->findChildren<QLineEdit*>())
            if (e->isVisible()) return e->text();
        QTest::qWait(10);
    }
    return {};
}

void navigateAndWait(panes::FilePane& pane, const std::string& folder) {
    QSignalSpy filled(&pane, &panes::FilePane::listFilled);
    pane.navigate(q(folder));
    if (filled.isEmpty()) ASSERT_TRUE(filled.wait(5000));
}

TEST(MainWindowTools, NewTextFilesFromBothPanesShareOneCounter) {
    testsupport::FakePrompts prompts;
    Install in;
    in.prompts = &prompts;
    const std::string left = in.dir.mkdir("left"), right = in.dir.mkdir("right");
    auto w = in.startInConfig();
    w->show();
    navigateAndWait(*w->primaryPane(), left);
    navigateAndWait(*w->extraPane(), right);

    w->runCommand(base::Command::NewTextFile);
    EXPECT_TRUE(exists(left + "/NewTextFile1.txt"));
    EXPECT_EQ(editedName(*w->primaryPane()), "NewTextFile1.txt");

    // The extra pane's page in front, as when its list is right-clicked.
    QTabWidget* pages = w->pageControl();
    for (int i = 0; i < pages->count(); ++i)
        if (pages->widget(i)->isAncestorOf(w->extraPane())) pages->setCurrentIndex(i);
    ASSERT_TRUE(w->extraPane()->isVisible());
    QAction* extraEntry = w->extraPane()->listPopupMenu()->findChild<QAction*>("puNewTextFile2");
    ASSERT_NE(extraEntry, nullptr);
    ASSERT_NE(w->extraPane()->listPopupMenu()->findChild<QAction*>("menuMultipleFolders2"), nullptr);
    extraEntry->trigger();
    EXPECT_TRUE(exists(right + "/NewTextFile2.txt"));
    EXPECT_EQ(editedName(*w->extraPane()), "NewTextFile2.txt");
    EXPECT_TRUE(prompts.asked().empty());
}

}  // namespace
