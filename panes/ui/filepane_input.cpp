// The keys and mouse gestures handled on the pane's controls.
#include "panes/core/panerules.h"
#include "panes/ui/filepane.h"
#include "panes/ui/filelistmodel.h"
#include "panes/ui/shellcombo.h"
#include "panes/ui/shelllist.h"
#include "panes/ui/shelltree.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMouseEvent>
#include <QTimer>
#include <QTreeView>

namespace panes {

namespace {

constexpr Qt::KeyboardModifiers kModifierMask = Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier | Qt::MetaModifier;

Qt::KeyboardModifiers mods(const QKeyEvent* e) { return e->modifiers() & kModifierMask; }
bool ctrlAlt(const QKeyEvent* e) { return mods(e) == (Qt::ControlModifier | Qt::AltModifier); }
bool ctrlOnly(const QKeyEvent* e) { return mods(e) == Qt::ControlModifier; }
bool altOnly(const QKeyEvent* e) { return mods(e) == Qt::AltModifier; }
bool plain(const QKeyEvent* e) { return mods(e) == Qt::NoModifier; }

}  // namespace

// Views get only their key events, their viewports only mouse events, and the tree and path bar
// (box or its line edit) only keys; a true result swallows the event, so every handler returns
// false whenever the control should still act on it.
bool FilePane::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type t = event->type();
    const bool key = t == QEvent::KeyPress || t == QEvent::KeyRelease;
    if (watched == list_->detailsView() || watched == list_->iconView()) return key && handleListKey(event);
    if (watched == list_->detailsView()->viewport() || watched == list_->iconView()->viewport())
        return handleListMouse(watched, event);
    if (watched == tree_) return key && handleTreeKey(event);
    if (watched == combo_ || watched == combo_->lineEdit()) return key && handleComboKey(event);
    return QWidget::eventFilter(watched, event);
}

// Ctrl+Alt+Left/Right (and Up when asked) go back, forward and up, each only when possible.
bool FilePane::navigationKey(int key, Qt::KeyboardModifiers, bool withUp) {
    switch (key) {
    case Qt::Key_Left: back(); return true;
    case Qt::Key_Right: forward(); return true;
    case Qt::Key_Up:
        if (!withUp) return false;
        up();
        return true;
    default: return false;
    }
}

// Presses carry the list's own keys and let the view move the selection; releases carry the
// window's commands (primary only), so a key such as Ctrl+Alt+T acts once, when let go.
bool FilePane::handleListKey(QEvent* event) {
    auto* e = static_cast<QKeyEvent*>(event);
    const int k = e->key();
    const bool primary = role_ == PaneRole::Primary;
    if (event->type() == QEvent::KeyPress) {
        // Only Up and Down repeat; holding Delete or Ctrl+V asks for the command once, and the
        // repeats pass on to the view.
        if (e->isAutoRepeat() && k != Qt::Key_Up && k != Qt::Key_Down) return false;
        // The list's own keys: they act on the press.
        if (plain(e) && k == Qt::Key_Delete) {
            // Even when the list is read-only the key is swallowed, so the view never sees Delete.
            if (!readOnlyList_) emit commandRequested(PaneCommand::Delete);
            return true;
        }
        if (mods(e) == Qt::ShiftModifier && k == Qt::Key_Delete) {
            if (!readOnlyList_) emit commandRequested(PaneCommand::DeleteForGood);
            return true;
        }
        if (ctrlOnly(e) && k == Qt::Key_C) { emit commandRequested(PaneCommand::Copy); return true; }
        if (ctrlOnly(e) && k == Qt::Key_X) { emit commandRequested(PaneCommand::Cut); return true; }
        if (ctrlOnly(e) && k == Qt::Key_V) {
            if (!readOnlyList_) emit commandRequested(PaneCommand::Paste);
            return true;
        }
        if (plain(e) && k == Qt::Key_F2) {
            renameFocused();
            return true;
        }
        // F5 rereads on the press; its release in the primary pane only refreshes the selection
        // text.
        if (plain(e) && k == Qt::Key_F5) { model_->reread(); return true; }
        if (altOnly(e) && (k == Qt::Key_Return || k == Qt::Key_Enter)) {
            emit commandRequested(PaneCommand::Properties);
            return true;
        }
        if (mods(e) == Qt::ShiftModifier && k == Qt::Key_F10) {
            emit commandRequested(PaneCommand::ShellMenu);
            return true;
        }
        // Alt+Left/Right/Up navigate on the press, unlike the Ctrl+Alt forms, which wait for the
        // release.
        if (altOnly(e) && navigationKey(k, e->modifiers(), true)) return true;
        // Swallowing the press keeps the view from moving its current item before the release
        // navigates.
        if (ctrlAlt(e) && (k == Qt::Key_Left || k == Qt::Key_Right || k == Qt::Key_Up)) return true;  // acts on release
        if (plain(e) && (k == Qt::Key_Up || k == Qt::Key_Down || k == Qt::Key_Space)) {
            // The view moves the selection after this filter; read it afterwards.
            QTimer::singleShot(0, this, [this] {
                updateSelectionText();
                if (role_ == PaneRole::Primary) emit commandStatesNeeded();
            });
        }
        // Every other press reaches the view, which is why selection-dependent updates are read on
        // release or after a zero timer.
        return false;
    }

    // Releases from here on; auto-repeated releases are ignored.
    if (e->isAutoRepeat()) return false;
    // The extra pane handles only Ctrl+Alt navigation and F6, refreshes its selection text on
    // every release and never swallows one.
    if (!primary) {
        if (ctrlAlt(e) && navigationKey(k, e->modifiers(), true)) {
        } else if (plain(e) && k == Qt::Key_F6) {
            collapseAll();
        }
        updateSelectionText();
        return false;
    }

    // Emitted before any command below, so even swallowed or unknown releases refresh the menus.
    emit commandStatesNeeded();  // the Edit and New menus follow every key release
    if (ctrlAlt(e)) {
        switch (k) {
        // The pop-up opens at the top-left corner of the visible view's viewport.
        case Qt::Key_M: popup_->popup(list_->currentView()->viewport()->mapToGlobal(QPoint(0, 0))); return true;
        case Qt::Key_T: emit commandRequested(PaneCommand::TextEditor); return true;
        case Qt::Key_Z: emit commandRequested(PaneCommand::Zip); return true;
        case Qt::Key_U: emit commandRequested(PaneCommand::Unzip); return true;
        case Qt::Key_E: emit commandRequested(PaneCommand::MakeExe); return true;
        case Qt::Key_D: emit commandRequested(PaneCommand::DateTime); return true;
        case Qt::Key_F: emit commandRequested(PaneCommand::NewFolder); return true;
        case Qt::Key_L: up(); return true;
        default:
            // Leaves Left, Right and Up for history; any other Ctrl+Alt release passes on.
            if (navigationKey(k, e->modifiers(), true)) return true;
            return false;
        }
    }
    if (ctrlOnly(e) && k == Qt::Key_F) {
        emit commandRequested(PaneCommand::CopyToFolder);
        return true;
    }
    // The Ctrl+A press already went to the view, so by this release the selection is complete and
    // the text can count it.
    if (ctrlOnly(e) && k == Qt::Key_A) {
        updateSelectionText();
        return false;
    }
    if (plain(e)) {
        switch (k) {
        case Qt::Key_F6: collapseAll(); return true;
        case Qt::Key_F5:
        case Qt::Key_Up:
        case Qt::Key_Down:
        // The release still reaches the view; only the status text is refreshed.
        case Qt::Key_Space: updateSelectionText(); return false;
        default: break;
        }
    }
    return false;
}

namespace {
// The history keys act on release; their press must not also move the tree or the caret.
bool historyPress(QEvent* event) {
    // Matching press to release: swallowing this press means a Ctrl+Alt+Right, for example,
    // neither expands a tree node nor moves the caret before its release goes forward.
    auto* e = static_cast<QKeyEvent*>(event);
    const int k = e->key();
    return event->type() == QEvent::KeyPress && ctrlAlt(e) &&
           (k == Qt::Key_Left || k == Qt::Key_Right || k == Qt::Key_Up);
}
}  // namespace

bool FilePane::handleTreeKey(QEvent* event) {
    // withUp is false below, so Ctrl+Alt+Up in the tree has its press swallowed and its release
    // passed on.
    if (historyPress(event)) return true;
    if (event->type() != QEvent::KeyRelease) return false;
    auto* e = static_cast<QKeyEvent*>(event);
    if (e->isAutoRepeat()) return false;
    if (plain(e) && e->key() == Qt::Key_F6) {
        collapseAll();
        return true;
    }
    // In the extra pane F5 falls through and is not swallowed.
    if (plain(e) && e->key() == Qt::Key_F5 && role_ == PaneRole::Primary) {
        emit drivesRefreshRequested();
        return true;
    }
    return ctrlAlt(e) && navigationKey(e->key(), e->modifiers(), false);
}

bool FilePane::handleComboKey(QEvent* event) {
    if (historyPress(event)) return true;
    if (event->type() != QEvent::KeyRelease) return false;
    auto* e = static_cast<QKeyEvent*>(event);
    if (e->isAutoRepeat()) return false;
    if (plain(e) && e->key() == Qt::Key_F6) {
        collapseAll();
        return true;
    }
    // F5 here only refreshes the status and command states; it does not reread the list.
    if (plain(e) && e->key() == Qt::Key_F5) {
        updateSelectionText();
        if (role_ == PaneRole::Primary) emit commandStatesNeeded();
        return true;
    }
    return ctrlAlt(e) && navigationKey(e->key(), e->modifiers(), true);
}

bool FilePane::handleListMouse(QObject*, QEvent* event) {
    const QEvent::Type t = event->type();
    if (t != QEvent::MouseButtonPress && t != QEvent::MouseButtonRelease && t != QEvent::MouseButtonDblClick)
        return false;
    auto* e = static_cast<QMouseEvent*>(event);
    const int x = int(e->position().x());
    if (e->button() == Qt::MiddleButton) {
        // The release compares with the x of the last middle press seen here, 0 before any.
        if (t == QEvent::MouseButtonPress) middlePressX_ = x;
        if (t == QEvent::MouseButtonRelease) {
            switch (middleButtonGesture(middlePressX_, x)) {
            case Gesture::Back: back(); break;
            case Gesture::Forward: forward(); break;
            case Gesture::None: break;
            }
        }
        // Middle clicks are never swallowed, so the view also gets them.
        return false;
    }
    // Opening waits for the view: a double click on an item opens the selection, one on empty
    // space goes up a folder.
    if (t == QEvent::MouseButtonDblClick && e->button() == Qt::LeftButton) {
        // The view has settled the selection by the time this runs: a click on an item
        // selected it, a click on the empty area cleared it.
        QTimer::singleShot(0, this, [this] {
            if (selectedCount() > 0) openSelection();
            else up();
        });
        return false;
    }
    if (e->button() == Qt::LeftButton || e->button() == Qt::RightButton) {
        // Left and right clicks update the selection text after the view has applied the click.
        QTimer::singleShot(0, this, [this] {
            updateSelectionText();
            if (role_ == PaneRole::Primary) emit commandStatesNeeded();
        });
    }
    return false;
}

}  // namespace panes
