#pragma once
// A temporary folder tree and the helpers the pane widget tests share.
#include "panes/ui/filepane.h"
#include "tests/support/fakeprompts.h"
#include "tests/support/qtprint.h"
#include "tests/support/tempdir.h"

#include <QSignalSpy>
#include <QString>
#include <gtest/gtest.h>

namespace panetest {

inline QString q(const std::string& s) { return QString::fromStdString(s); }

// The texts of the messages a pane or bar showed, in order.
inline QStringList messagesOf(const testsupport::FakePrompts& prompts) {
    QStringList out;
    for (const std::string& t : prompts.texts()) out.append(q(t));
    return out;
}

// root/a: sub/ one.txt (1536 bytes) two.txt (empty) .hidden (empty); root/b, root/c, root/b/deep
struct Tree {
    testsupport::TempDir tmp;
    QString root, a, b, c, sub;
    Tree() {
        root = q(tmp.path());
        a = q(tmp.mkdir("a"));
        sub = q(tmp.mkdir("a/sub"));
        tmp.write("a/sub/inner.bin", std::string(100, 'i'));
        tmp.write("a/one.txt", std::string(1536, 'x'));
        tmp.write("a/two.txt", "");
        tmp.write("a/.hidden", "");
        b = q(tmp.mkdir("b"));
        tmp.mkdir("b/deep");
        c = q(tmp.mkdir("c"));
    }
};

// Navigates and waits until the list has filled.
inline bool showFolder(panes::FilePane& pane, const QString& folder) {
    QSignalSpy filled(&pane, &panes::FilePane::listFilled);
    if (!pane.navigate(folder)) return false;
    return filled.count() > 0 || filled.wait(5000);
}

inline bool waitFilled(panes::FilePane& pane) {
    QSignalSpy filled(&pane, &panes::FilePane::listFilled);
    return filled.wait(5000);
}

}  // namespace panetest
