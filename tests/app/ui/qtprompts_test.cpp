/*
 * Tests QtPrompts, which asks its questions through QMessageBox. BoxAnswerer stands in for the
 * user: a 5 ms timer looks for the active modal message box, records its title and text, checks
 * which thread owns it, and clicks a chosen button. In one test a std::thread asks a question
 * while the main thread pumps events, so the box has to be shown on the window's thread. The other
 * test checks that each button maps to the answer value it stands for. The answerer must exist
 * before a prompt is called, so its timer is already running when the box's modal loop starts.
 */
#include "app/ui/qtprompts.h"
#include "tests/support/qtprint.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QThread>
#include <QTimer>
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

// Answers the message boxes that open with `button`, recording what they showed
// and on which thread they ran.
struct BoxAnswerer {
    // The button clicked on every box the timer finds.
    QMessageBox::StandardButton button;
    QStringList seen;
    bool onWindowThread = true;
    // The timer belongs to the thread that builds the answerer. It fires only while that thread
    // runs an event loop: a box's modal loop or the test's processEvents loop.
    QTimer poll;
    explicit BoxAnswerer(QMessageBox::StandardButton b) : button(b) {
        poll.setInterval(5);
        QObject::connect(&poll, &QTimer::timeout, [this] {
            // Between boxes activeModalWidget is null, and the cast gives null for any modal
            // widget that is not a QMessageBox, so such ticks do nothing.
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) return;
            seen << box->windowTitle() + " | " + box->text();
            // Once any box is seen on another thread, the flag stays false.
            onWindowThread = onWindowThread && box->thread() == QApplication::instance()->thread();
            box->button(button)->click();
        });
        poll.start();
    }
};

}  // namespace

// A worker's question waits on the worker while the box runs on the window's
// thread, and the answer comes back to the worker.
TEST(QtPrompts, AQuestionFromAWorkerIsShownOnTheWindowsThread) {
    QWidget window;
    app::ui::QtPrompts prompts(&window);
    BoxAnswerer answerer(QMessageBox::No);
    std::atomic<int> answer{-1};
    // The worker blocks inside yesNo until the box is answered, so -1 means "no answer yet".
    std::thread worker([&] { answer = prompts.yesNo("Zip", "\r\nReplace a.txt?") ? 1 : 0; });
    QElapsedTimer waited;
    waited.start();
    while (answer == -1 && waited.elapsed() < 20000) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    worker.join();
    EXPECT_EQ(answer, 0);
    // The question was sent as "\r\n..." and is expected to arrive as "\n...".
    EXPECT_EQ(answerer.seen, QStringList{"Zip | \nReplace a.txt?"}) << "line breaks as a box shows them";
    EXPECT_TRUE(answerer.onWindowThread);
}

TEST(QtPrompts, ButtonsMapToTheAnswers) {
    QWidget window;
    app::ui::QtPrompts prompts(&window);
    {
        // Each block has its own answerer, and it is destroyed at the closing brace. That stops
        // its timer, so only one button is ever clicked on the next box.
        BoxAnswerer answerer(QMessageBox::YesToAll);
        EXPECT_EQ(prompts.overwrite("Confirm", "Overwrite?"), base::OverwriteAnswer::All);
    }
    {
        BoxAnswerer answerer(QMessageBox::NoToAll);
        EXPECT_EQ(prompts.overwrite("Confirm", "Overwrite?"), base::OverwriteAnswer::None);
    }
    {
        BoxAnswerer answerer(QMessageBox::Cancel);
        EXPECT_EQ(prompts.yesNoCancel("Save", "Save changes?"), base::YesNoCancel::Cancel);
    }
    {
        BoxAnswerer answerer(QMessageBox::Ignore);
        EXPECT_EQ(prompts.retryIgnoreAbort("Error", "Cannot write."), base::RetryAnswer::Ignore);
    }
}
