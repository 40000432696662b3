#pragma once
// The editor's Open, Insert File and Save As dialogs: Qt's own file dialog
// with the filters written as "Description|patterns|...".
#include "editor/core/documentsession.h"

#include <QString>
#include <QStringList>
#include <optional>

class QWidget;

namespace editor::ui {

// "Text Files (*.txt)|*.txt|All Files (*.*)|*.*" as Qt name filters. "*.*"
// matches every name, with or without a dot; a description that does not
// already end in its patterns gets them appended, as Qt reads them from there.
QStringList qtNameFilters(const std::string& filter);

// `fallbackFolder` stands for an empty folder in the request.
std::optional<std::string> chooseOpenFile(QWidget* parent, const DocumentHost::FileDialog& dialog,
                                          const QString& fallbackFolder);
std::optional<DocumentHost::SaveChoice> chooseSaveFile(QWidget* parent, const DocumentHost::FileDialog& dialog,
                                                       const QString& fallbackFolder);

}  // namespace editor::ui
