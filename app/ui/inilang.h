#pragma once
// Applies the interface language file to a window's components, in the
// order the window created them.
#include <QObject>
#include <vector>

class QWidget;
namespace app { class LanguageFile; }

namespace app::ui {

void applyLanguage(const app::LanguageFile& lang, QWidget* window, const std::vector<QObject*>& components);

}  // namespace app::ui
