/*
 * Applies a language file to a window: first the window title, then for each component its
 * caption, its hint and, for combo boxes, its item texts. Lookups are keyed by the window's object
 * name and the component's object name. Unnamed components are skipped, and only texts the file
 * holds are set.
 */
#include "app/ui/inilang.h"

#include "app/core/languagefile.h"
#include "app/ui/hints.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QTabWidget>
#include <QToolBar>

namespace app::ui {
namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }

// Sets the "Caption" of a component whose class has one; false when it has none.
bool setCaption(QObject* c, const QString& text) {
    if (auto* a = qobject_cast<QAction*>(c)) {
        // Separators have no caption, so they return false just like classes without one.
        if (a->isSeparator()) return false;
        a->setText(text);
    } else if (auto* m = qobject_cast<QMenu*>(c)) {
        m->setTitle(text);
    } else if (auto* b = qobject_cast<QAbstractButton*>(c)) {
        b->setText(text);
    } else if (auto* l = qobject_cast<QLabel*>(c)) {
        l->setText(text);
    } else if (auto* g = qobject_cast<QGroupBox*>(c)) {
        g->setTitle(text);
    } else if (auto* w = qobject_cast<QWidget*>(c); w && w->objectName().startsWith("TabSheet")) {
        // A page's caption is its tab text.
        for (QWidget* p = w->parentWidget(); p; p = p->parentWidget()) {
            // The nearest tab widget above the page is used, and the search stops there even when
            // that widget does not hold the page.
            if (auto* tabs = qobject_cast<QTabWidget*>(p)) {
                const int i = tabs->indexOf(w);
                if (i >= 0) tabs->setTabText(i, text);
                break;
            }
        }
    } else {
        return false;
    }
    return true;
}

bool setHintText(QObject* c, const QString& text) {
    if (auto* a = qobject_cast<QAction*>(c)) {
        if (a->isSeparator()) return false;
        setHint(a, text);
    } else if (auto* w = qobject_cast<QWidget*>(c); w && !qobject_cast<QMenu*>(c)) {
        setHint(w, text);
    } else {
        return false;
    }
    return true;
}

}  // namespace

void applyLanguage(const app::LanguageFile& lang, QWidget* window, const std::vector<QObject*>& components) {
    const std::string n = window->objectName().toStdString();
    if (auto c = lang.windowCaption(n)) window->setWindowTitle(q(*c));
    for (QObject* c : components) {
        const std::string name = c->objectName().toStdString();
        if (name.empty()) continue;
        if (auto text = lang.caption(n, name)) setCaption(c, q(*text));
        if (auto text = lang.hint(n, name)) setHintText(c, q(*text));
        // Items are matched by index, with item 0 as the first entry; indexes the file lacks keep
        // their current text.
        if (auto* box = qobject_cast<QComboBox*>(c))
            for (int i = 0; i < box->count(); ++i)
                if (auto text = lang.item(n, name, i)) box->setItemText(i, q(*text));
    }
}

}  // namespace app::ui
