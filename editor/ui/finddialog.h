#pragma once
// The modeless find dialog of the editor and of the scratch pad
// (FindDialog1, FindDialogScratch), and the Find / Find Next behaviour they
// share: the proposed find text, a search from the caret that never wraps,
// the not-found message.
#include "editor/core/textops.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QRadioButton;

namespace base { class Prompts; }

namespace editor::ui {

class TextView;

class FindDialog : public QDialog {
    Q_OBJECT
public:
    explicit FindDialog(QWidget* parent = nullptr);

    std::string findText() const;
    void setFindText(const std::string& text);
    FindOptions options() const;
    void setOptions(const FindOptions& options);

signals:
    void findNextClicked();

private:
    QLineEdit* text_;
    QCheckBox* wholeWord_;
    QCheckBox* matchCase_;
    QRadioButton* up_;
    QRadioButton* down_;
};

class FindController : public QObject {
    Q_OBJECT
public:
    FindController(TextView* view, base::Prompts& prompts, const QString& dialogName, QWidget* dialogParent);

    FindDialog* dialog() const { return dialog_; }
    // Find: propose the text, show the dialog.
    void find();
    // Find Next: search again with the dialog's text and options; with no
    // text yet it is Find.
    void findNext();
    bool hasSearched() const { return searched_; }

signals:
    // After every search (Find Next becomes available).
    void searched();

private:
    void search();

    TextView* view_;
    base::Prompts& prompts_;
    FindDialog* dialog_;
    std::string previous_;
    bool searched_ = false;
};

}  // namespace editor::ui
