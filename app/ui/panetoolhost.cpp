/*
 * Lets the file tools work on the window's two file panes and the editor's Save dialog without
 * knowing those widgets. Each tools::ToolPane value is routed through pane() to the primary or the
 * extra pane; selection and listing are read from the primary pane only. Results are turned into
 * std::string for the tools' side. After a tool changes files, refreshAfterOperation re-reads the
 * affected panes and then runs the command-state callback given at construction, so enabled
 * commands match the new contents.
 */
#include "app/ui/panetoolhost.h"

#include "editor/ui/editorpage.h"
#include "editor/ui/filedialogs.h"
#include "panes/ui/filelistmodel.h"
#include "panes/ui/filepane.h"
#include "panes/ui/shelllist.h"

#include <QAbstractItemView>
#include <QFileInfo>

namespace app::ui {

PaneToolHost::PaneToolHost(QWidget* window, panes::FilePane& primary, panes::FilePane& extra,
                           editor::ui::EditorPage& editor, std::function<void()> updateCommandStates)
    : window_(window), primary_(primary), extra_(extra), editor_(editor),
      updateCommandStates_(std::move(updateCommandStates)) {}

std::string PaneToolHost::paneFolder(tools::ToolPane which) const { return pane(which).currentFolder().toStdString(); }

std::vector<std::string> PaneToolHost::primarySelection() const {
    std::vector<std::string> out;
    // Paths come out in the pane's own selection order; an empty selection gives an empty vector.
    for (const QString& p : primary_.selectedPaths()) out.push_back(p.toStdString());
    return out;
}

std::vector<tools::ListedItem> PaneToolHost::primaryListing() const {
    const panes::FileListModel* model = primary_.listModel();
    std::vector<tools::ListedItem> out;
    out.reserve(size_t(model->rowCount()));
    // Each row gives its displayed name column text; the full path is filled only when the model
    // has a folder, otherwise it stays empty.
    for (int row = 0; row < model->rowCount(); ++row)
        out.push_back({model->data(model->index(row, panes::ColName), Qt::DisplayRole).toString().toStdString(),
                       model->folder().isEmpty() ? std::string() : model->pathOf(row).toStdString()});
    return out;
}

void PaneToolHost::refreshAfterOperation(tools::ToolPane which) {
    panes::FilePane& done = pane(which);
    // The other pane is found by comparing addresses, so both references must name distinct panes
    // for this to pick the right one.
    panes::FilePane& other = &done == &primary_ ? extra_ : primary_;
    done.refresh();
    // The other pane is re-read only when it shows the same folder, so a change made in one pane
    // also appears in a twin view of that folder.
    if (other.currentFolder() == done.currentFolder()) other.refresh();
    if (updateCommandStates_) updateCommandStates_();
}

void PaneToolHost::renameNewItem(tools::ToolPane which, const std::string& path) {
    panes::FilePane& target = pane(which);
    panes::FileListModel* model = target.listModel();
    // Only the file name is matched later, since the model looks rows up by name within the listed
    // folder.
    const QString name = QFileInfo(QString::fromStdString(path)).fileName();
    // The row exists once the re-read has been merged in.
    auto connection = std::make_shared<QMetaObject::Connection>();
    *connection = QObject::connect(model, &panes::FileListModel::loadFinished, &target, [=, &target] {
        // The connection lives in a shared_ptr so the lambda can cut itself off; the handler
        // therefore runs once, on the first loadFinished after this call.
        QObject::disconnect(*connection);
        const int row = model->rowOf(name);
        // If the new item is not among the re-read rows, no rename is started.
        if (row < 0) return;
        QAbstractItemView* view = target.list()->currentView();
        const QModelIndex index = model->index(row, panes::ColName);
        view->setCurrentIndex(index);
        view->scrollTo(index);
        target.renameFocused();
    });
    // The refresh runs after the connection is made, so a loadFinished it emits cannot be missed.
    refreshAfterOperation(which);
}

std::optional<tools::ToolHost::SaveChoice> PaneToolHost::chooseSaveFile(const std::string& title,
                                                                         const std::string& filter,
                                                                         const std::string& fileName) {
    // The dialog receives both the editor session's open folder and the primary pane's current
    // folder.
    const auto choice = editor::ui::chooseSaveFile(window_, {title, filter, editor_.session().openFolder(), fileName},
                                                   primary_.currentFolder());
    // No choice from the dialog means no SaveChoice, and the tool is told with an empty optional.
    if (!choice) return std::nullopt;
    return SaveChoice{choice->path, choice->textFilter};
}

}  // namespace app::ui
