// The Text Editor page and the scratch pad in a window of their own, for
// looking at them. Usage: editor_demo <file> [screenshot folder]
// With a folder, both windows are saved there as PNG files and the program ends.
#include "base/prompts.h"
#include "base/recentlist.h"
#include "editor/ui/editorpage.h"
#include "editor/ui/scratchpad.h"
#include "editor/ui/textview.h"

#include <QApplication>
#include <QDir>
#include <QFont>
#include <QTest>
#include <QToolBar>
#include <QVBoxLayout>

// Qt objects are declared in an order that matters: the pad before the page whose hook refers to
// it, and the page after the window, so the page is destroyed first and leaves the window before
// the window deletes its children.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationDisplayName(QStringLiteral("Orvo"));
    QFont::insertSubstitution(QStringLiteral("Terminal"), QStringLiteral("Monospace"));
    base::NoPrompts prompts;

    QWidget window;
    window.setWindowTitle(QStringLiteral("Orvo"));
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    // Created without a parent; addWidget below reparents them to window, which then deletes them.
    auto* menuBar = new QToolBar;
    auto* buttons = new QToolBar;
    layout->addWidget(menuBar);
    layout->addWidget(buttons);
    editor::ui::TfrmScratchPad pad(prompts);
    editor::ui::EditorPage::Hooks hooks;
    // The hook captures pad by reference, and pad is declared before page, so it outlives every
    // call.
    hooks.showScratchPad = [&] { pad.showPad(); };
    base::RecentList recent("TEMRUList", 5, base::RecentList::Kind::Paths);
    editor::ui::EditorPage page(prompts, recent, hooks);
    // Stretch 1 gives the page all the height the two toolbars do not need.
    layout->addWidget(&page, 1);
    page.fillBars(menuBar, buttons);

    editor::ui::EditorLook look;  // the settings' defaults
    look.gutterColor = Qt::white;
    look.gutterFontColor = QColor(0x80, 0x80, 0x80);
    look.editorColor = QColor(0x90, 0xA8, 0xC8);
    look.editorFontColor = Qt::white;
    look.font = QFont(QStringLiteral("Terminal"), 9);
    page.applyLook(look);
    window.resize(900, 520);
    window.show();
    if (argc > 1) {
        page.openPath(argv[1]);
        // Waits up to 10 s for the read job to finish and exits with 1 if the session is still
        // busy. Caret and selection are set after the load so they apply to the loaded text.
        if (!QTest::qWaitFor([&] { return !page.session().busy(); }, 10000)) return 1;
        page.memo()->setCaret({3, 4});
        page.memo()->setSelection({5, 0}, {6, 12});
    }
    if (argc > 2) {
        const QDir out(QString::fromLocal8Bit(argv[2]));
        pad.showPad();
        pad.memo()->insertText("Notes for later:\n- call back about the invoice\n- www.example.org/docs\n");
        // Lets pending events run so both windows are laid out and painted before they are
        // grabbed.
        QTest::qWait(100);
        window.grab().save(out.filePath(QStringLiteral("editor.png")));
        pad.grab().save(out.filePath(QStringLiteral("scratchpad.png")));
        // Returns without entering the event loop, so the program ends once the screenshots are
        // saved.
        return 0;
    }
    return app.exec();
}
