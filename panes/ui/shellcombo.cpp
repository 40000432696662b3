#include "panes/ui/shellcombo.h"

#include "panes/core/drives.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>

namespace panes {

ShellCombo::ShellCombo(QWidget* parent) : QComboBox(parent) {
    setEditable(true);
    setInsertPolicy(NoInsert);
    setSizeAdjustPolicy(AdjustToMinimumContentsLengthWithIcon);
    connect(this, &QComboBox::textActivated, this, [this](const QString& text) {
        if (filling_) return;
        const QString path = QDir::cleanPath(text.trimmed());
        if (QFileInfo(path).isDir()) emit folderChosen(path);
        else setEditText(folder_);
    });
}

void ShellCombo::setFolder(const QString& folder) {
    folder_ = folder;
    filling_ = true;
    clear();
    QStringList items;
    for (QString p = folder; !p.isEmpty();) {
        items.append(p);
        if (p == QLatin1String("/")) break;
        const qsizetype slash = p.lastIndexOf(u'/');
        p = slash <= 0 ? QStringLiteral("/") : p.left(slash);
    }
    for (const Drive& d : currentDrives()) {
        const QString mp = QString::fromStdString(d.mountPoint);
        if (!items.contains(mp)) items.append(mp);
    }
    addItems(items);
    setCurrentIndex(0);
    setEditText(folder);
    filling_ = false;
}

}  // namespace panes
