/*
 * An editable combo box listing the shown folder, each of its parents up to "/", the mount points
 * not already listed, and a final "Computer" entry. Choosing an entry or pressing Enter emits
 * folderChosen with the cleaned path if it is a directory, or an empty path for Computer; any
 * other text is reset to the shown folder. filling_ stops setFolder's rebuild from emitting.
 */
#include "panes/ui/shellcombo.h"

#include "base/drives.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>

namespace panes {

ShellCombo::ShellCombo(QWidget* parent) : QComboBox(parent) {
    setEditable(true);
    setInsertPolicy(NoInsert);
    setSizeAdjustPolicy(AdjustToMinimumContentsLengthWithIcon);
    // Enter on a typed path, or a pick from the drop-down.
    auto choose = [this](const QString& text) {
        if (filling_) return;
        if (text == QLatin1String("Computer")) {
            emit folderChosen(QString());
            return;
        }
        // Trimmed and cleaned, so text like " /home/a/../b/ " becomes "/home/b".
        const QString path = QDir::cleanPath(text.trimmed());
        if (QFileInfo(path).isDir()) emit folderChosen(path);
        else setEditText(folder_.isEmpty() ? QStringLiteral("Computer") : folder_);
    };
    connect(this, &QComboBox::textActivated, this, choose);
    connect(lineEdit(), &QLineEdit::returnPressed, this, [this, choose] { choose(lineEdit()->text()); });
}

void ShellCombo::setFolder(const QString& folder) {
    folder_ = folder;
    // Guards the clear and refill below, whose index changes must not reach choose.
    filling_ = true;
    clear();
    QStringList items;
    // For example, "/home/a/b" gives "/home/a/b", "/home/a", "/home" and "/". A slash at position
    // 0 maps to "/", and an empty folder adds nothing.
    for (QString p = folder; !p.isEmpty();) {
        items.append(p);
        if (p == QLatin1String("/")) break;
        const qsizetype slash = p.lastIndexOf(u'/');
        p = slash <= 0 ? QStringLiteral("/") : p.left(slash);
    }
    for (const base::Drive& d : base::currentDrives()) {
        const QString mp = QString::fromStdString(d.mountPoint);
        if (!items.contains(mp)) items.append(mp);
    }
    items.append(QStringLiteral("Computer"));
    addItems(items);
    setCurrentIndex(0);
    // The Computer folder has no path; the bar shows its name.
    setEditText(folder.isEmpty() ? QStringLiteral("Computer") : folder);
    filling_ = false;
}

}  // namespace panes
