#pragma once
// The Find File page: criteria on three inner pages, Find/Stop/Clear, the
// count label and the result list. It runs FindFile1 on its worker thread
// and takes everything it needs from the main window through Hooks, so it
// can be placed in any parent.
#include "base/prompts.h"
#include "search/FindFile.h"
#include "search/ui/foundlistmodel.h"

#include <QColor>
#include <QFont>
#include <QWidget>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

class QCheckBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableView;
class QTimeEdit;
class QTimer;
class QToolButton;

namespace base::qt {
class QtOwnerPoster;
}

namespace search::ui {

class FindFilePage : public QWidget {
    Q_OBJECT
public:
    struct Hooks {
        // The current primary folder (Look In at start and after each navigation).
        std::function<QString()> currentPrimaryFolder;
        // Double-click on a row: take the primary pane to `folder` and select `name` there.
        std::function<void(const QString& folder, const QString& name)> showInPrimaryPane;
        // The folder browse dialog, asked with kBrowseHeading and its "Follow
        // Unzip " box hidden; returns the chosen folder, or nothing when
        // cancelled. Without it a plain folder dialog is shown.
        std::function<std::optional<QString>(const QString& startFolder)> browseForLocation;
        // Where errors are shown; without it they are not.
        base::Prompts* prompts = nullptr;
    };
    static constexpr const char* kBrowseHeading = "Select a location to start the search.";

    // Look of the result list, shared with the file panes.
    struct ListAppearance {
        QColor background;
        QColor text;
        QColor alternateRow;  // "RowColor": odd rows
        QFont font;
        bool gridLines = false;
        bool rowSelect = false;
    };

    explicit FindFilePage(Hooks hooks, QWidget* parent = nullptr);
    ~FindFilePage() override;

    search::TFindFile& findFile() { return *FindFile1; }
    bool busy() const;

    // The Find File command: first inner page, focus in the name box.
    void activateNameAndLocation();
    // Look In follows the primary pane, replacing what was typed.
    void setLookIn(const QString& folder);
    // Date pickers to today at midnight, time pickers to now.
    void resetPickers();
    void setListAppearance(const ListAppearance& look);
    // "FindCol" + n, section "OrvoFM", default 100.
    std::vector<int> columnWidths() const;
    // Widths beyond the list's columns are ignored.
    void setColumnWidths(const std::vector<int>& widths);
    // The named controls with a caption or a hint, in creation order.
    std::vector<QObject*> namedControls() const;

public slots:
    void btnFindClick();
    void btnStopClick();
    void btnClearClick();
    void btnFindBrowseClick();

signals:
    // After the end of a search, once the label shows the counts.
    void searchFinished();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    QWidget* buildNamePage();
    QWidget* buildDatePage();
    QWidget* buildAdvancedPage();
    void setIdle(bool idle);
    void showError(const std::string& message);
    void flushMatches();
    void FindFile1FileMatch(const search::TFileDetails& details);
    void FindFile1SearchFinish();
    void ListViewFindFileDblClick();

    Hooks hooks_;
    QTabWidget* PageControl = nullptr;
    QLineEdit* EditFindFileName = nullptr;
    QLineEdit* EditFindContaining = nullptr;
    QCheckBox* cbxIgnoreCase = nullptr;
    QLineEdit* EditFindLocation = nullptr;
    QToolButton* btnFindBrowse = nullptr;
    QCheckBox* cbxBeforeDate = nullptr;
    QDateEdit* BeforeDate = nullptr;
    QCheckBox* cbxBeforeTime = nullptr;
    QTimeEdit* BeforeTime = nullptr;
    QCheckBox* cbxAfterDate = nullptr;
    QDateEdit* AfterDate = nullptr;
    QCheckBox* cbxAfterTime = nullptr;
    QTimeEdit* AfterTime = nullptr;
    QCheckBox* cbxSystem = nullptr;
    QCheckBox* cbxHidden = nullptr;
    QCheckBox* cbxReadonly = nullptr;
    QCheckBox* cbxArchive = nullptr;
    QCheckBox* cbxDirectory = nullptr;
    QCheckBox* cbxNormal = nullptr;
    QLineEdit* SizeMin = nullptr;
    QLineEdit* SizeMax = nullptr;
    QPushButton* btnFind = nullptr;
    QPushButton* btnStop = nullptr;
    QPushButton* btnClear = nullptr;
    QLabel* lblFindCount = nullptr;
    QTableView* ListViewFindFile = nullptr;
    FoundListModel* model_ = nullptr;
    QTimer* flushTimer_ = nullptr;

    // Matches wait here between the search thread and the next flush.
    std::mutex pendingMutex_;
    std::vector<FoundItem> pending_;
    int32_t filesFound_ = 0;
    int32_t foldersFound_ = 0;

    std::unique_ptr<base::qt::QtOwnerPoster> poster_;
    std::unique_ptr<search::TFindFile> FindFile1;
};

}  // namespace search::ui
