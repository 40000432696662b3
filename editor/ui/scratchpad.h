#pragma once
// The scratch pad (TfrmScratchPad): an always-on-top window with one text
// area for notes that need no file. Closing only hides it; the text lives
// until the program ends. Files dropped on it put their text at the caret.
#include <QWidget>

namespace base { class Prompts; }

namespace editor::ui {

class FileReader;
class FindController;
class TextView;

class TfrmScratchPad : public QWidget {
    Q_OBJECT
public:
    explicit TfrmScratchPad(base::Prompts& prompts, QWidget* parent = nullptr);

    TextView* memo() const { return MemoScratch; }
    FindController* finder() const { return finder_; }
    // Shows the window, or brings it up when it is shown already.
    void showPad();
    // The first file's text at the caret (the drop).
    void insertFile(const std::string& path);

protected:
    void closeEvent(QCloseEvent* e) override;
    void moveEvent(QMoveEvent* e) override;

private:
    void keyReleased(int key, Qt::KeyboardModifiers modifiers);

    base::Prompts& prompts_;
    TextView* MemoScratch;
    FindController* finder_;
    FileReader* reader_;
    bool snapping_ = false;
};

}  // namespace editor::ui
