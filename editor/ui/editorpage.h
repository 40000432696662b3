#pragma once
// The Text Editor page: Memo1 with its gutter and the status bar
// TEStatusBar, the editor's commands (through the window's command registry)
// and the document operations (DocumentSession), with files read as jobs so
// the window never waits. Its presentation settings are its own struct.
#include "base/commands.h"
#include "editor/core/documentsession.h"
#include "editor/core/editorsettings.h"

#include <QColor>
#include <QFont>
#include <QWidget>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class QLabel;
class QMenu;
class QPrinter;
class QProgressBar;
class QShortcut;
class QStatusBar;
class QToolButton;

namespace base {
class CommandRegistry;
class Prompts;
class RecentList;
}

namespace editor::ui {

class FileReader;
class FindController;
class TextView;

class EditorPage : public QWidget, private DocumentHost {
    Q_OBJECT
public:
    // What the page needs of the window around it; every hook may be empty.
    struct Hooks {
        std::function<QString()> primaryFolder;
        // Makes the page the active one (opening the lower area) and gives the editor the focus.
        std::function<void()> showPage;
        std::function<void()> showScratchPad;
        // A stored colour as the screen shows it (system colours follow the palette).
        std::function<QColor(base::StoredColor)> colorOf;
        // Dialogs, replaceable for tests.
        std::function<std::optional<std::string>(const FileDialog&)> chooseOpen;
        std::function<std::optional<SaveChoice>(const FileDialog&)> chooseSave;
        std::function<bool(QPrinter&)> choosePrinter;
        std::function<std::optional<QColor>(const QColor&)> chooseColor;
        std::function<std::optional<QFont>(const QFont&)> chooseFont;
    };

    // `recent` is the editor's recent files (TEMRUList); `settings` its
    // section of the settings file, kept up to date as the user changes them.
    EditorPage(base::Prompts& prompts, base::RecentList& recent, EditorSettings& settings, Hooks hooks,
               QWidget* parent = nullptr);
    ~EditorPage() override;

    TextView* memo() const { return Memo1; }
    DocumentSession& session() { return session_; }
    FindController* finder() const { return finder_; }
    QStatusBar* statusBar() const { return TEStatusBar; }
    QString panelText(int panel) const;
    // The right-click menu (Memo1PopupMenu), filled by the registry.
    QMenu* popupMenu() const { return popup_; }

    // The editor's commands, and where its File > Recent entries go.
    void registerCommands(base::CommandRegistry& registry);
    void setRecentMenu(QMenu* menu);
    // Enables the editor's commands from the current state (both forms of the
    // refresh; "Add to Zip File..." is the window's command-state routine's).
    void updateCommandStates();
    // Places the page's docks above the text and below it, over the status bar.
    void setDocks(QWidget* top, QWidget* bottom);
    // Whether Ctrl+L toggles the line numbers (the page is in use).
    void setShortcutsActive(bool on);

    // Shows the settings (after they were read).
    void applySettings();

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

    void run(base::Command id);
    void updateCaretPanel();
    void keyReleased(int key, Qt::KeyboardModifiers modifiers);
    void filesDropped(const QStringList& paths);
    // Asks for a colour starting from the stored one; on OK stores and shows it.
    void chooseColor(base::StoredColor& stored, const std::function<void(const QColor&)>& show);
    void chooseEditorFont();
    QColor colorOf(base::StoredColor stored) const;
    QFont editorFont() const;

    base::Prompts& prompts_;
    base::RecentList& recent_;
    EditorSettings& settings_;
    Hooks hooks_;
    base::CommandRegistry* commands_ = nullptr;
    TextView* Memo1;
    QStatusBar* TEStatusBar;
    QLabel* panels_[4];
    QProgressBar* progress_;
    QToolButton* cancel_;
    QMenu* popup_;
    QMenu* recentMenu_ = nullptr;
    QShortcut* lineNumbersKey_;
    FindController* finder_;
    FileReader* reader_;
    DocumentSession session_;
};

}  // namespace editor::ui
