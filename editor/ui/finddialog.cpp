/*
 * Builds the modeless find dialog and the controller that searches a TextView with it. Find
 * proposes a text and shows the dialog; its Find Next button, or findNext, runs search. The search
 * starts at the caret or a selection edge, hides the dialog, then shows the match or a not-found
 * message, and emits searched.
 */
#include "editor/ui/finddialog.h"

#include "base/prompts.h"
#include "editor/ui/qtext.h"
#include "editor/ui/textview.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace editor::ui {
FindDialog::FindDialog(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Find"));
    setModal(false);
    text_ = new QLineEdit;
    text_->setObjectName(QStringLiteral("edtFindWhat"));
    auto* label = new QLabel(QStringLiteral("Fi&nd what:"));
    label->setBuddy(text_);
    wholeWord_ = new QCheckBox(QStringLiteral("Match &whole word only"));
    wholeWord_->setObjectName(QStringLiteral("cbxWholeWord"));
    matchCase_ = new QCheckBox(QStringLiteral("Match &case"));
    matchCase_->setObjectName(QStringLiteral("cbxMatchCase"));
    up_ = new QRadioButton(QStringLiteral("&Up"));
    down_ = new QRadioButton(QStringLiteral("&Down"));
    // Down is the starting direction; the two radio buttons share the group box as parent, so
    // exactly one stays checked.
    down_->setChecked(true);
    auto* direction = new QGroupBox(QStringLiteral("Direction"));
    auto* dl = new QHBoxLayout(direction);
    dl->addWidget(up_);
    dl->addWidget(down_);
    auto* findNext = new QPushButton(QStringLiteral("&Find Next"));
    findNext->setObjectName(QStringLiteral("btnFindNext"));
    findNext->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"));

    auto* grid = new QGridLayout(this);
    grid->addWidget(label, 0, 0);
    grid->addWidget(text_, 0, 1, 1, 2);
    grid->addWidget(findNext, 0, 3);
    grid->addWidget(wholeWord_, 1, 0, 1, 2);
    grid->addWidget(direction, 1, 2, 2, 1);
    grid->addWidget(cancel, 1, 3);
    grid->addWidget(matchCase_, 2, 0, 1, 2);
    connect(findNext, &QPushButton::clicked, this, &FindDialog::findNextClicked);
    // Cancel only hides the dialog, so its text and options remain for the next Find.
    connect(cancel, &QPushButton::clicked, this, &QDialog::hide);
}

std::string FindDialog::findText() const { return toUtf8(text_->text()); }

void FindDialog::setFindText(const std::string& text) {
    text_->setText(toQString(text));
    // Selecting the whole text lets the first keystroke replace the proposal.
    text_->selectAll();
}

// The values follow FindOptions' order: matchCase, wholeWord, then down. An unchecked Down means
// the search goes up.
FindOptions FindDialog::options() const { return {matchCase_->isChecked(), wholeWord_->isChecked(), down_->isChecked()}; }

void FindDialog::setOptions(const FindOptions& o) {
    matchCase_->setChecked(o.matchCase);
    wholeWord_->setChecked(o.wholeWord);
    (o.down ? down_ : up_)->setChecked(true);
}

FindController::FindController(TextView* view, base::Prompts& prompts, const QString& dialogName, QWidget* dialogParent)
    : QObject(view), view_(view), prompts_(prompts), dialog_(new FindDialog(dialogParent)) {
    dialog_->setObjectName(dialogName);
    connect(dialog_, &FindDialog::findNextClicked, this, &FindController::search);
}

void FindController::find() {
    const TextDocument& doc = view_->document();
    // The proposal is worked out from the selection, the caret and the dialog's last text, and is
    // kept in previous_.
    previous_ = proposedFindText(doc, view_->selection(), view_->caret(), dialog_->findText());
    dialog_->setFindText(previous_);
    dialog_->show();
    dialog_->raise();
    dialog_->activateWindow();
}

void FindController::findNext() {
    // With an empty text there is nothing to search, so it shows the dialog instead.
    if (dialog_->findText().empty()) return find();
    search();
}

void FindController::search() {
    const std::string text = dialog_->findText();
    const FindOptions options = dialog_->options();
    // From the end of the selection downwards, from its start upwards: after
    // a match the caret stands past it in the direction of the search.
    const TextRange sel = view_->selection();
    // Example: with a selection from (3,2) to (3,7), a downward search starts at (3,7), skipping
    // the current match, and an upward one starts at (3,2).
    const TextPos from = view_->hasSelection() ? (options.down ? sel.to : sel.from) : view_->caret();
    const auto found = findText(view_->document(), text, from, options);
    // Hidden on both outcomes, before the match is shown or the message appears.
    dialog_->hide();
    if (found) {
        if (options.down) view_->showRange(*found);
        else view_->showRange({found->to, found->from});
    } else {
        prompts_.information(QApplication::applicationDisplayName().toStdString(),
                             "\r\nSearch string '" + text + "' not found.");
    }
    // Set whether or not the text was found.
    searched_ = true;
    emit searched();
}

}  // namespace editor::ui
