/*
 * Maps commands to toolbar icons through a fixed table in which each row pairs a command with a
 * theme icon name and a style icon for when the theme lacks that name. chooseIconTheme changes the
 * theme only when none is set, and commandIcon looks names up in whatever theme is current when it
 * is called.
 */
#include "app/ui/commandicons.h"

#include <QStyle>

namespace app::ui {
namespace {

struct IconDef {
    base::Command command;
    const char* themeName;
    QStyle::StandardPixmap fallback;
};
using C = base::Command;
using SP = QStyle::StandardPixmap;
// SP_CustomBase marks a row with no style fallback, and commandIcon checks for it before asking
// the style.
constexpr SP kNone = QStyle::SP_CustomBase;
// Searched in order, and only the first row for a command counts; a command with no row gets a
// null icon.
const IconDef kIcons[] = {
    {C::Cut, "edit-cut", kNone},
    {C::Copy, "edit-copy", kNone},
    {C::CopyToFolder, "folder-copy", QStyle::SP_DirLinkIcon},
    {C::Refresh, "view-refresh", QStyle::SP_BrowserReload},
    {C::Paste, "edit-paste", kNone},
    {C::Delete, "edit-delete", QStyle::SP_TrashIcon},
    {C::SelectAll, "edit-select-all", kNone},
    {C::NewFolder, "folder-new", QStyle::SP_FileDialogNewFolder},
    {C::Zip, "package-x-generic", kNone},
    {C::MakeExe, "application-x-executable", kNone},
    {C::Unzip, "document-open", kNone},
    {C::TextEditor, "accessories-text-editor", QStyle::SP_FileIcon},
    {C::OpenConsole, "utilities-terminal", QStyle::SP_ComputerIcon},
    {C::Back, "go-previous", QStyle::SP_ArrowBack},
    {C::Forward, "go-next", QStyle::SP_ArrowForward},
    {C::UpOneLevel, "go-up", QStyle::SP_FileDialogToParent},
    {C::ViewLargeIcons, "view-list-icons", QStyle::SP_FileDialogContentsView},
    {C::ViewSmallIcons, "view-list-compact", QStyle::SP_FileDialogInfoView},
    {C::ViewList, "view-list-text", QStyle::SP_FileDialogListView},
    {C::ViewDetails, "view-list-details", QStyle::SP_FileDialogDetailedView},
};

}  // namespace

void chooseIconTheme() {
    const QString current = QIcon::themeName();
    // An empty name and hicolor both count as no theme; any other theme the session named is kept.
    if (current.isEmpty() || current == QLatin1String("hicolor")) QIcon::setThemeName(QStringLiteral("Adwaita"));
}

QIcon commandIcon(base::Command id, const QStyle* style) {
    for (const IconDef& d : kIcons) {
        if (d.command != id) continue;
        const QIcon themed = QIcon::fromTheme(QLatin1String(d.themeName));
        if (!themed.isNull()) return themed;
        // Example: Delete without a themed icon falls back to the trash icon, while Cut (kNone) or
        // a null style yields the null icon.
        if (d.fallback != kNone && style) return style->standardIcon(d.fallback);
        return {};
    }
    return {};
}

}  // namespace app::ui
