/*
 * Builds Qt's non-native file dialog from the editor's dialog request, runs it modally and returns
 * the chosen path as UTF-8. The "Description|patterns" filter becomes Qt name filters. Open and
 * Save share one setup step and differ only in accept mode, file mode and what they return.
 */
#include "editor/ui/filedialogs.h"

#include "editor/ui/qtext.h"

#include <QDir>
#include <QFileDialog>

namespace editor::ui {
namespace {

// The request's own folder wins and the fallback is used only when it is empty; when both are
// empty Qt's default directory stays. The caller owns the returned dialog.
QFileDialog* makeDialog(QWidget* parent, const DocumentHost::FileDialog& d, const QString& fallbackFolder) {
    auto* dialog = new QFileDialog(parent, toQString(d.title));
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setNameFilters(qtNameFilters(d.filter));
    const QString folder = d.folder.empty() ? fallbackFolder : toQString(d.folder);
    if (!folder.isEmpty()) dialog->setDirectory(folder);
    if (!d.fileName.empty()) dialog->selectFile(toQString(d.fileName));
    return dialog;
}

}  // namespace

QStringList qtNameFilters(const std::string& filter) {
    const QStringList parts = toQString(filter).split(QLatin1Char('|'));
    QStringList out;
    // Reads the parts two at a time, description then patterns, so a trailing description without
    // patterns is dropped. Example: "All Files (*.*)|*.*" gives "All Files (*.*) (*)", since the
    // description does not end in "(*)".
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QStringList patterns = parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts);
        for (QString& p : patterns)
            if (p == QLatin1String("*.*")) p = QStringLiteral("*");
        const QString list = QLatin1Char('(') + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
        const QString& description = parts[i];
        out << (description.endsWith(list) ? description : description + QLatin1Char(' ') + list);
    }
    return out;
}

std::optional<std::string> chooseOpenFile(QWidget* parent, const DocumentHost::FileDialog& d,
                                          const QString& fallbackFolder) {
    // The unique_ptr deletes the dialog on every return path.
    std::unique_ptr<QFileDialog> dialog(makeDialog(parent, d, fallbackFolder));
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setFileMode(QFileDialog::ExistingFile);
    // Cancel, or an accepted dialog with nothing selected, gives nullopt; otherwise the first
    // selected path.
    if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty()) return std::nullopt;
    return toUtf8(dialog->selectedFiles().front());
}

std::optional<DocumentHost::SaveChoice> chooseSaveFile(QWidget* parent, const DocumentHost::FileDialog& d,
                                                       const QString& fallbackFolder) {
    std::unique_ptr<QFileDialog> dialog(makeDialog(parent, d, fallbackFolder));
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    dialog->setOption(QFileDialog::DontConfirmOverwrite);  // the editor asks in its own words
    if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty()) return std::nullopt;
    DocumentHost::SaveChoice choice;
    choice.path = toUtf8(dialog->selectedFiles().front());
    // True only when the chosen filter's text begins with "Text Files", so this depends on the
    // descriptions the caller passes.
    choice.textFilter = dialog->selectedNameFilter().startsWith(QLatin1String("Text Files"));
    return choice;
}

}  // namespace editor::ui
