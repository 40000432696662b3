/*
 * Builds the scratch pad window around one TextView with no gutter, black text on white, and
 * connects its key releases and file drops. A drop goes to insertFile, which makes the view
 * read-only while FileReader reads and refuses a second read while one runs; the callback turns
 * editing back on, then inserts the text or reports the error through Prompts. Ctrl+F and F3 go to
 * the FindController. Closing only hides the window, and moves snap it to nearby screen edges.
 */
#include "editor/ui/scratchpad.h"

#include "base/prompts.h"
#include "editor/core/textfile.h"
#include "editor/ui/filereader.h"
#include "editor/ui/finddialog.h"
#include "editor/ui/textview.h"

#include <QApplication>
#include <QCloseEvent>
#include <QScreen>
#include <QVBoxLayout>

namespace editor::ui {
namespace {
// Pixels from an edge of the screen's available area within which a moved window snaps to it.
constexpr int kSnapDistance = 10;
}

TfrmScratchPad::TfrmScratchPad(base::Prompts& prompts, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint), prompts_(prompts) {
    setObjectName(QStringLiteral("frmScratchPad"));
    setWindowTitle(QStringLiteral("Scratch Pad"));
    MemoScratch = new TextView(this);
    MemoScratch->setObjectName(QStringLiteral("MemoScratch"));
    MemoScratch->setToolTip(QStringLiteral("Untitled"));
    MemoScratch->setGutterVisible(false);
    MemoScratch->setBackgroundColor(Qt::white);
    MemoScratch->setTextColor(Qt::black);
    QFont font(QStringLiteral("Terminal"));
    font.setPointSize(9);
    MemoScratch->setFont(font);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(MemoScratch);
    resize(560, 224);

    finder_ = new FindController(MemoScratch, prompts_, QStringLiteral("FindDialogScratch"), this);
    reader_ = new FileReader(this);
    connect(MemoScratch, &TextView::keyReleased, this, &TfrmScratchPad::keyReleased);
    // Only the first file counts.
    connect(MemoScratch, &TextView::filesDropped, this,
            [this](const QStringList& paths) { insertFile(paths.front().toStdString()); });
}

void TfrmScratchPad::showPad() {
    show();
    raise();
    activateWindow();
}

void TfrmScratchPad::insertFile(const std::string& path) {
    // A drop that comes while a read runs is ignored, not queued.
    if (reader_->reading()) return;
    MemoScratch->setReadOnly(true);
    reader_->read(path, [this, path](ReadOutcome r) {
        MemoScratch->setReadOnly(false);
        // Without text and with an empty error nothing is inserted and no prompt is shown.
        if (r.text) MemoScratch->insertText(textForInsert(*r.text));
        else if (!r.error.empty())
            prompts_.error(QApplication::applicationDisplayName().toStdString(),
                           "Cannot open file:\r\n" + path + "\r\n" + r.error);
    });
}

void TfrmScratchPad::keyReleased(int key, Qt::KeyboardModifiers modifiers) {
    // The modifiers must be exactly Ctrl, so Ctrl+Shift+F does nothing here.
    if (key == Qt::Key_F && modifiers == Qt::ControlModifier) finder_->find();
    else if (key == Qt::Key_F3) finder_->findNext();
}

void TfrmScratchPad::closeEvent(QCloseEvent* e) {
    hide();  // the text stays for the next showing
    e->ignore();
}

void TfrmScratchPad::moveEvent(QMoveEvent* e) {
    QWidget::moveEvent(e);
    const QScreen* s = screen();
    // snapping_ is true only during the move() below, so a moveEvent raised within that call is
    // left alone.
    if (snapping_ || !s || !isVisible()) return;
    // Near an edge of the screen the window snaps to it.
    const QRect area = s->availableGeometry();
    QRect frame = frameGeometry();
    QPoint to = frame.topLeft();
    if (std::abs(frame.left() - area.left()) < kSnapDistance) to.setX(area.left());
    else if (std::abs(frame.right() - area.right()) < kSnapDistance) to.setX(area.right() - frame.width() + 1);
    if (std::abs(frame.top() - area.top()) < kSnapDistance) to.setY(area.top());
    else if (std::abs(frame.bottom() - area.bottom()) < kSnapDistance) to.setY(area.bottom() - frame.height() + 1);
    if (to != frame.topLeft()) {
        snapping_ = true;
        move(to);
        snapping_ = false;
    }
}

}  // namespace editor::ui
