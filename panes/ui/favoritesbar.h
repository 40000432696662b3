#pragma once
// The five favourite buttons for the Favourites toolbar. A click (or the
// window's Ctrl+1..5) shows the button's folder in the primary pane; a folder
// dropped on the bar opens the "Set Favorite" pop-up to pick the button.
#include "base/prompts.h"
#include "panes/core/favorites.h"

#include <QWidget>
#include <functional>

class QMenu;
class QToolButton;

namespace panes {

class FavoritesBar : public QWidget {
    Q_OBJECT
public:
    // `imageFolder` is where an optional favorites.bmp image strip is looked for.
    explicit FavoritesBar(const QString& imageFolder = {}, QWidget* parent = nullptr);

    // The hints are the favourites ("Fav1".."Fav5"), i = 1..5.
    QString hint(int i) const;
    void setHint(int i, const QString& hint);
    void openFavorite(int i);
    // What a drop of these paths does: refuse, or open the pop-up.
    void dropPaths(const QStringList& paths);
    QMenu* setFavoriteMenu() const { return popup_; }
    // Drops on this widget too count as drops on the bar (the toolbar around it).
    void acceptDropsOn(QWidget* widget);
    QToolButton* button(int i) const { return buttons_[i - 1]; }

    // Where messages go (after a beep); without prompts they are not shown.
    void setPrompts(base::Prompts* prompts) { prompts_ = prompts; }
    // Where the pop-up opens; tests replace it so no menu blocks.
    std::function<void(QMenu*)> openPopup;

signals:
    void favoriteChosen(const QString& folder);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* e) override;
    void dragMoveEvent(QDragMoveEvent* e) override;
    void dropEvent(QDropEvent* e) override;

private:
    void showHint(int i);
    void tell(const QString& text);

    FavoriteButtons core_;
    base::Prompts* prompts_ = nullptr;
    QToolButton* buttons_[kFavoriteCount];
    QMenu* popup_;
};

}  // namespace panes
