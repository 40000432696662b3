/*
 * Drives TLaunchTabSet with real mouse, key and drag events in a small window: a focused line edit
 * above a strip of six tabs. A click asks onChange first and selects the tab and emits tabClicked
 * only when the change is allowed. Alt with a caption's accelerator letter selects that tab while
 * the strip is visible. A scroller with left and right buttons appears once the captions no longer
 * fit, and a Shift drag over a tab selects it while the drag itself is still refused.
 */
#include "launch/ui/launchtabset.h"

#include <QLineEdit>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using launch::ui::TLaunchTabSet;

namespace {

// A window with a text box (which has the focus) above the strip.
struct Window {
    // Members are built in declaration order: window first, so edit and strip can be its children
    // and are deleted with it.
    QWidget window;
    QLineEdit* edit = new QLineEdit(&window);
    TLaunchTabSet* strip = new TLaunchTabSet(&window);

    explicit Window(int width = 600) {
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(edit);
        layout->addWidget(strip);
        window.resize(width, 80);
        // The ampersand makes T the accelerator of Tools, tab 1.
        strip->tabs().addStrings({"Main", "&Tools", "Games", "Docs", "Music", "Work"});
        strip->tabs().setTabIndex(0);
        window.show();
        edit->setFocus();
        QCoreApplication::processEvents();
    }
    // A tab not in view gets (-100, -100), a point outside the strip.
    QPoint centreOf(int tab) const {
        for (const auto& t : strip->tabs().visibleExtents())
            if (t.index == tab) return {t.start + t.width / 2, strip->tabs().tabHeight() / 2};
        return {-100, -100};
    }
    // Only enter and move are sent; a drop never follows, and accepted reports whether the move
    // was accepted.
    void drag(int tab, Qt::KeyboardModifiers modifiers, bool* accepted) {
        QMimeData mime;
        mime.setUrls({QUrl::fromLocalFile("/etc/hosts")});
        QDragEnterEvent enter(centreOf(tab), Qt::CopyAction | Qt::LinkAction, &mime, Qt::LeftButton, modifiers);
        QCoreApplication::sendEvent(strip, &enter);
        QDragMoveEvent move(centreOf(tab), Qt::CopyAction | Qt::LinkAction, &mime, Qt::LeftButton, modifiers);
        QCoreApplication::sendEvent(strip, &move);
        *accepted = move.isAccepted();
    }
};

}  // namespace

TEST(TLaunchTabSet, APressOnATabSelectsItThroughTheChangeRequest) {
    Window w;
    QSignalSpy clicked(w.strip, &TLaunchTabSet::tabClicked);
    std::vector<int> asked;
    w.strip->tabs().onChange = [&](int v) {
        asked.push_back(v);
        return v != 3;  // "Docs" refuses
    };
    QTest::mouseClick(w.strip, Qt::LeftButton, {}, w.centreOf(2));
    EXPECT_EQ(w.strip->tabs().tabIndex(), 2);
    EXPECT_EQ(clicked.count(), 1);
    QTest::mouseClick(w.strip, Qt::LeftButton, {}, w.centreOf(3));
    // A refused change leaves tab 2 selected and emits no tabClicked.
    EXPECT_EQ(w.strip->tabs().tabIndex(), 2);
    EXPECT_EQ(clicked.count(), 1);
    QTest::mouseClick(w.strip, Qt::LeftButton, {}, {w.strip->width() - 200, 2});  // past the last tab
    // The click past the last tab asked nothing; only tabs 2 and 3 reached onChange.
    EXPECT_EQ(asked, (std::vector<int>{2, 3}));
    // Tab height is the height of the bounding box of "T" plus 4 pixels.
    EXPECT_EQ(w.strip->tabs().tabHeight(), w.strip->fontMetrics().boundingRect("T").height() + 4);
}

TEST(TLaunchTabSet, AltAndTheAcceleratorLetterSelectsWhenNoControlTakesIt) {
    Window w;
    QTest::keyClick(w.edit, Qt::Key_T, Qt::AltModifier);
    EXPECT_EQ(w.strip->tabs().tabIndex(), 1);
    EXPECT_EQ(w.edit->text(), "") << "the strip took the key";
    QTest::keyClick(w.edit, Qt::Key_Q, Qt::AltModifier);  // no tab has it: it goes on
    EXPECT_EQ(w.strip->tabs().tabIndex(), 1);
    w.edit->clear();
    QTest::keyClick(w.edit, Qt::Key_T);  // without Alt the text box types it
    EXPECT_EQ(w.edit->text(), "t");
    w.strip->hide();
    w.strip->tabs().setTabIndex(0);
    QTest::keyClick(w.edit, Qt::Key_T, Qt::AltModifier);  // a hidden strip takes no key
    EXPECT_EQ(w.strip->tabs().tabIndex(), 0);
}

TEST(TLaunchTabSet, TheScrollerAppearsWhenCaptionsDoNotFitAndStepsOneTab) {
    Window w(600);
    auto* scroller = w.strip->findChild<launch::ui::TLaunchTabScroller*>();
    ASSERT_TRUE(scroller);
    EXPECT_FALSE(scroller->isVisible());
    // At 140 pixels wide the six captions no longer fit.
    w.window.resize(140, 80);
    QCoreApplication::processEvents();
    ASSERT_TRUE(w.strip->tabs().scrollerVisible());
    EXPECT_TRUE(scroller->isVisible());
    // The scroller stays clear of the strip's end margin.
    EXPECT_LE(scroller->geometry().right(), w.strip->width() - w.strip->tabs().endMargin());
    auto* right = scroller->findChild<QToolButton*>("btnScrollRight");
    auto* left = scroller->findChild<QToolButton*>("btnScrollLeft");
    EXPECT_FALSE(left->isEnabled());
    // One step right moves the first shown tab by exactly one.
    QTest::mouseClick(right, Qt::LeftButton);
    EXPECT_EQ(w.strip->tabs().firstIndex(), 1);
    EXPECT_TRUE(left->isEnabled());
    QTest::mouseClick(left, Qt::LeftButton);
    EXPECT_EQ(w.strip->tabs().firstIndex(), 0);
    EXPECT_FALSE(w.strip->grab().isNull());
}

TEST(TLaunchTabSet, DraggingFilesOverATabWithShiftSelectsItButTabsTakeNoDrop) {
    Window w;
    bool accepted = true;
    w.drag(2, Qt::NoModifier, &accepted);
    EXPECT_EQ(w.strip->tabs().tabIndex(), 0);
    EXPECT_FALSE(accepted);
    w.drag(2, Qt::ShiftModifier, &accepted);
    EXPECT_EQ(w.strip->tabs().tabIndex(), 2);
    EXPECT_FALSE(accepted);
}
