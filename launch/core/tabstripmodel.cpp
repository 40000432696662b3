/*
 * Keeps a tab strip's captions, the current tab and the first visible tab, and lays the visible
 * tabs out left to right from measured text widths. Changes that alter the drawing call onRepaint.
 * A selection change asks onChange first and fires onClick after it takes effect. The first
 * visible index returns to 0 whenever every caption fits. Hit testing and scrolling use the same
 * layout as drawing, from firstIndex_ up to rightLimit.
 */
#include "launch/core/tabstripmodel.h"

#include "base/utf8.h"

#include <algorithm>

namespace launch {

TabStripModel::TabStripModel(TextWidth textWidth) : textWidth_(std::move(textWidth)) {}

void TabStripModel::add(std::string caption) {
    captions_.push_back(std::move(caption));
    repaint();
}

void TabStripModel::addStrings(const std::vector<std::string>& captions) {
    captions_.insert(captions_.end(), captions.begin(), captions.end());
    repaint();
}

void TabStripModel::insert(int i, std::string caption) {
    // i equal to count() appends at the end.
    if (i < 0 || i > count()) throw TabIndexOutOfBounds();
    captions_.insert(captions_.begin() + i, std::move(caption));
    // The same tab stays current when one is inserted at or before it; -1 is never shifted.
    if (tabIndex_ >= i) ++tabIndex_;
    repaint();
}

void TabStripModel::put(int i, std::string caption) {
    // An index out of range throws std::out_of_range from at(), not TabIndexOutOfBounds.
    captions_.at(size_t(i)) = std::move(caption);
    repaint();
}

void TabStripModel::remove(int i) {
    if (i < 0 || i >= count()) throw TabIndexOutOfBounds();
    captions_.erase(captions_.begin() + i);
    // Removing the current tab asks no onChange: with tabs 0–3 and 3 current, removing 3 leaves 2
    // current, and onClick is fired to report it.
    const bool wasCurrent = i == tabIndex_;
    if (i < tabIndex_) --tabIndex_;
    if (tabIndex_ > count() - 1) tabIndex_ = count() - 1;
    // firstIndex_ is clamped to the last tab, or to 0 once the strip is empty.
    if (firstIndex_ > std::max(0, count() - 1)) firstIndex_ = std::max(0, count() - 1);
    if (allFit()) firstIndex_ = 0;
    repaint();
    if (wasCurrent) fireClick();
}

void TabStripModel::clear() {
    captions_.clear();
    // Set directly, so onChange is not asked and onClick does not fire.
    tabIndex_ = -1;
    firstIndex_ = 0;
    repaint();
}

void TabStripModel::setTabIndex(int v) {
    // Reselecting the current tab asks nothing and fires nothing.
    if (v == tabIndex_) return;
    if (v < -1 || v >= count()) throw TabIndexOutOfBounds();
    // A refused change leaves the index, the scroll position and the drawing untouched.
    if (onChange && !onChange(v)) return;
    tabIndex_ = v;
    if (v >= 0 && v < firstIndex_) {
        firstIndex_ = v;
    } else if (v >= 0) {
        // Forward just far enough for v to be the last visible tab.
        const int limit = rightLimit();
        // The loop also stops once v is the first visible tab, so a tab too wide for the strip
        // still becomes first.
        while (firstIndex_ < v) {
            const auto shown = layoutFrom(firstIndex_, limit);
            if (!shown.empty() && shown.back().index >= v) break;
            ++firstIndex_;
        }
    }
    // onClick runs before the repaint, with the new index already in place.
    fireClick();
    repaint();
}

void TabStripModel::setFirstIndex(int v) {
    // Out-of-range values are ignored without an error.
    if (v < 0 || v >= count()) return;
    firstIndex_ = v;
    repaint();
}

void TabStripModel::setSize(int width, int clientHeight) {
    width_ = width;
    clientHeight_ = clientHeight;
    // Once every caption fits there is no scroller to bring back hidden ones.
    if (allFit()) firstIndex_ = 0;
}

void TabStripModel::setMargins(int startMargin, int endMargin) {
    startMargin_ = startMargin;
    endMargin_ = endMargin;
    if (allFit()) firstIndex_ = 0;
}

void TabStripModel::setScrollerWidth(int w) { scrollerWidth_ = w; }

void TabStripModel::setAutoScroll(bool on) {
    autoScroll_ = on;
    repaint();
}

std::vector<TabExtent> TabStripModel::layoutFrom(int first, int limit) const {
    std::vector<TabExtent> out;
    // The first tab starts one edge width after the start margin.
    int start = startMargin_ + kEdgeWidth;
    for (int i = first; i < count(); ++i) {
        const int w = textWidth_(shownText(captions_[size_t(i)]));
        // A tab ends where its right edge does, which is where the next one starts.
        if (start + w + kEdgeWidth > limit) break;
        out.push_back({i, start, w});
        start += w + kEdgeWidth;
    }
    return out;
}

bool TabStripModel::allFit() const {
    // Measured from tab 0 against the full width, ignoring the scroller and the current scroll
    // position.
    return int(layoutFrom(0, width_ - endMargin_).size()) == count();
}

bool TabStripModel::scrollerVisible() const { return autoScroll_ && !allFit(); }

int TabStripModel::rightLimit() const {
    // The scroller's width is reserved only while it is shown.
    return width_ - endMargin_ - (scrollerVisible() ? scrollerWidth_ : 0);
}

std::vector<TabExtent> TabStripModel::visibleExtents() const { return layoutFrom(firstIndex_, rightLimit()); }

int TabStripModel::tabAtPoint(int x, int y) const {
    // Both ends of the range are inclusive. This uses the client height, while tabForPress uses
    // the tab height.
    if (y < 0 || y > clientHeight_) return -1;
    for (const TabExtent& t : visibleExtents())
        if (x >= t.start && x <= t.end()) return t.index;
    return -1;
}

int TabStripModel::tabForPress(int x, int y) const {
    if (y < 0 || y > tabHeight_) return -1;
    // The press zone is widened by 3 pixels in the tab's upper half and by 4 in its lower half;
    // the first match wins, so overlapping zones go to the tab on the left.
    const int widen = y < tabHeight_ / 2 ? 3 : 4;
    for (const TabExtent& t : visibleExtents())
        if (x >= t.start - widen && x <= t.end() + widen) return t.index;
    return -1;
}

bool TabStripModel::canScrollRight() const {
    const auto shown = visibleExtents();
    // When not even the first visible tab fits, lastShown is firstIndex_ - 1, so scrolling right
    // stays possible.
    const int lastShown = shown.empty() ? firstIndex_ - 1 : shown.back().index;
    return lastShown < count() - 1;
}

void TabStripModel::scrollLeft() {
    if (canScrollLeft()) setFirstIndex(firstIndex_ - 1);
}

void TabStripModel::scrollRight() {
    if (canScrollRight()) setFirstIndex(firstIndex_ + 1);
}

std::string TabStripModel::shownText(std::string_view caption) {
    std::string out;
    for (size_t i = 0; i < caption.size(); ++i) {
        // "&&" shows as one "&", "&F" as "F", and a lone trailing "&" is kept; "Save && &Quit"
        // shows as "Save & Quit".
        if (caption[i] == '&' && i + 1 < caption.size()) ++i;
        out += caption[i];
    }
    return out;
}

std::optional<char32_t> TabStripModel::accelerator(std::string_view caption) {
    // The first single "&" that is followed by a character decides; the letter is decoded as a
    // whole code point and case-folded, so letters beyond ASCII work.
    for (size_t i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != '&') continue;
        if (caption[i + 1] == '&') {
            ++i;
            continue;
        }
        const auto cps = base::utf8::codePoints(caption.substr(i + 1));
        if (!cps.empty()) return base::utf8::foldCase(cps.front());
    }
    return std::nullopt;
}

int TabStripModel::tabForAccelerator(char32_t letter) const {
    const char32_t wanted = base::utf8::foldCase(letter);
    // The first tab whose accelerator matches wins; tabs without one give nullopt, which never
    // equals a letter.
    for (int i = 0; i < count(); ++i)
        if (accelerator(captions_[size_t(i)]) == wanted) return i;
    return -1;
}

void TabStripModel::repaint() const {
    if (onRepaint) onRepaint();
}

void TabStripModel::fireClick() const {
    if (onClick) onClick();
}

}  // namespace launch
