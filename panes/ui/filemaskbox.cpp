/*
 * Builds the File Mask box from a line edit and an arrow button whose drop-down menu holds "All
 * Files", the recent masks and "Clear List". Enter, "All Files" and each recent mask call the
 * pane, which applies the mask to its list and returns the text the box then shows.
 */
#include "panes/ui/filemaskbox.h"

#include "panes/ui/filepane.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QToolButton>

namespace panes {

FileMaskBox::FileMaskBox(FilePane* primary, QWidget* parent)
    : QWidget(parent), pane_(primary), edit_(new QLineEdit(this)), arrow_(new QToolButton(this)),
      menu_(new QMenu(this)) {
    setObjectName(QStringLiteral("FileMaskBox"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    edit_->setObjectName(QStringLiteral("edtFileMask"));
    edit_->setText(QStringLiteral("*"));
    edit_->setMinimumWidth(140);
    edit_->setToolTip(QStringLiteral("File Mask"));
    edit_->setStatusTip(QStringLiteral("Set the file mask to show only files with new mask. (*.jpg;*.bmp;*.gif)"));
    // The filter sees Enter before the line edit does.
    edit_->installEventFilter(this);
    arrow_->setArrowType(Qt::DownArrow);
    arrow_->setPopupMode(QToolButton::InstantPopup);
    arrow_->setMenu(menu_);
    layout->addWidget(edit_);
    layout->addWidget(arrow_);
    // The menu is rebuilt each time it opens, so it shows the recent list as it is then.
    connect(menu_, &QMenu::aboutToShow, this, &FileMaskBox::rebuildDropDown);
    rebuildDropDown();
}

void FileMaskBox::rebuildDropDown() {
    menu_->clear();
    menu_->addAction(QStringLiteral("All Files"), this, [this] { edit_->setText(pane_->applyAllFilesMask()); })
        ->setStatusTip(QStringLiteral("Show all files in the current folder."));
    menu_->addSeparator();
    const auto captions = pane_->recentMasks().menuCaptions();
    // Each action keeps the position i in the recent list at the time the menu was built.
    for (size_t i = 0; i < captions.size(); ++i)
        menu_->addAction(QString::fromStdString(captions[i]), this,
                         [this, i] { edit_->setText(pane_->applyRecentMask(int(i))); });
    menu_->addSeparator();
    // Empties the recent list; the menu shows the change the next time it opens.
    menu_->addAction(QStringLiteral("Clear List"), this, [this] { pane_->recentMasks().clear(); })
        ->setStatusTip(QStringLiteral("Clear the File Mask recent list."));
}

bool FileMaskBox::eventFilter(QObject* watched, QEvent* event) {
    if (watched == edit_ && event->type() == QEvent::KeyPress) {
        auto* e = static_cast<QKeyEvent*>(event);
        if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
            // The box shows the pane's text for the mask, which can differ from what was typed.
            edit_->setText(pane_->applyMaskText(edit_->text()));
            return true;  // the key is consumed
        }
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace panes
