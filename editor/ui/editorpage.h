#pragma once
// The Text Editor page: Memo1 with its gutter, the status bar TEStatusBar,
// the editor's commands (EditorActions) and the document operations
// (DocumentSession), with files read as jobs so the window never waits.
#include "editor/core/documentsession.h"
#include "editor/ui/editoractions.h"

#include <QColor>
#include <QFont>
#include <QWidget>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class QLabel;
class QMenu;
class QMenuBar;
class QPrinter;
class QProgressBar;
class QStatusBar;
class QToolBar;
class QToolButton;

namespace base {
class Prompts;
class RecentList;
}

namespace editor::ui {

class FileReader;
class FindController;
class TextView;

// The editor's presentation settings in the form the widgets take.
struct EditorLook {
    bool lines = true;
    QColor gutterColor, gutterFontColor, editorColor, editorFontColor;
    QFont font;
    friend bool operator==(const EditorLook&, const EditorLook&) = default;
};

class EditorPage : public QWidget, private DocumentHost {
    Q_OBJECT
public:
    // What the page needs of the window around it; every hook may be empty.
    struct Hooks {
        std::function<QString()> primaryFolder;
        // Makes the page the active one (opening the lower area) and gives the editor the focus.
        std::function<void()> showPage;
        std::function<void()> showScratchPad;
        std::function<void()> addToZip;
        // Dialogs, replaceable for tests.
        std::function<std::optional<std::string>(const FileDialog&)> chooseOpen;
        std::function<std::optional<SaveChoice>(const FileDialog&)> chooseSave;
        std::function<bool(QPrinter&)> choosePrinter;
        std::function<std::optional<QColor>(const QColor&)> chooseColor;
        std::function<std::optional<QFont>(const QFont&)> chooseFont;
    };

    // `recent` is the editor's recent files (TEMRUList), shown as File > Recent.
    EditorPage(base::Prompts& prompts, base::RecentList& recent, Hooks hooks, QWidget* parent = nullptr);
    ~EditorPage() override;

    TextView* memo() const { return Memo1; }
    DocumentSession& session() { return session_; }
    EditorActions& actions() { return *actions_; }
    FindController* finder() const { return finder_; }
    QStatusBar* statusBar() const { return TEStatusBar; }
    QString panelText(int panel) const;

    // The menu bar goes into TEMenubar, the buttons into EditorToolbar.
    void fillBars(QToolBar* menuBar, QToolBar* buttons);
    // Whether the editor's menu keys are live (the page is in use).
    void setShortcutsActive(bool on) { actions_->setShortcutsActive(on); }

    void applyLook(const EditorLook& look);
    EditorLook look() const;

    // Operations the window starts.
    bool closeQuery();
    // A command-line argument; true when it named a file, now loading.
    bool openPath(const std::string& path);
    // The file pane's Text Editor command.
    void openFromPane(const std::vector<std::string>& paths);
    void openRecent(const std::string& path);
    void refreshRecentMenu();
    void checkDiskChange();
    void print();

    // The 12-pixel rule: "Terminal" at 9 points, otherwise the font's own height.
    static int lineHeightFor(const QFont& font);
    // The texts Insert Date / Insert Time use, in the system's formats.
    static std::string dateText();
    static std::string timeText();

signals:
    // A read for the document or for Insert File ended.
    void readFinished();

private:
    // DocumentHost
    std::optional<std::string> chooseFileToOpen(const FileDialog& dialog) override;
    std::optional<SaveChoice> chooseFileToSave(const FileDialog& dialog) override;
    void beep() override;
    void readFile(const std::string& path, std::function<void(ReadOutcome)> done) override;
    void addRecent(const std::string& path) override;
    void removeRecent(const std::string& path) override;
    void clearBookmarks() override;
    void insertAtCaret(const std::string& text) override;
    void stateChanged() override;

    void registerCommands();
    void updateCommandStates();
    void updateCaretPanel();
    void keyReleased(int key, Qt::KeyboardModifiers modifiers);
    void filesDropped(const QList<QUrl>& urls);
    void chooseColor(QColor current, const std::function<void(const QColor&)>& apply);
    void chooseEditorFont();
    void setEditorFont(const QFont& font);

    base::Prompts& prompts_;
    base::RecentList& recent_;
    Hooks hooks_;
    TextView* Memo1;
    QStatusBar* TEStatusBar;
    QLabel* panels_[4];
    QProgressBar* progress_;
    QToolButton* cancel_;
    QMenu* popup_;
    EditorActions* actions_;
    FindController* finder_;
    FileReader* reader_;
    DocumentSession session_;
};

}  // namespace editor::ui
