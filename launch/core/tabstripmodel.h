#pragma once
// The launch tab strip without its drawing: the captions, the current tab
// with a change request that can be refused, the first visible tab, and the
// geometry every drawing and hit test relies on (caption extents, margins,
// the scroller). Text widths come from the caller, so the rules run headless.
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace launch {

class TabIndexOutOfBounds : public std::out_of_range {
public:
    TabIndexOutOfBounds() : std::out_of_range("Tab index out of bounds") {}
};

// One visible tab: its caption's horizontal extent in strip coordinates.
struct TabExtent {
    int index = 0;
    int start = 0;
    int width = 0;
    int end() const { return start + width; }
};

class TabStripModel {
public:
    // The slanted edge of a tab: before the first caption and between two.
    static constexpr int kEdgeWidth = 9;

    using TextWidth = std::function<int(std::string_view shownText)>;
    explicit TabStripModel(TextWidth textWidth);

    // The captions (the strip's tab list). Every change asks for a repaint.
    int count() const { return int(captions_.size()); }
    const std::string& caption(int i) const { return captions_.at(size_t(i)); }
    void add(std::string caption);
    void addStrings(const std::vector<std::string>& captions);
    // Before `i` (0 ≤ i ≤ count); the current tab stays the same tab.
    void insert(int i, std::string caption);
    void put(int i, std::string caption);
    // The current tab stays the same tab when another is deleted; deleting it
    // leaves the index (clamped to the last tab) and fires onClick.
    void remove(int i);
    // No tab is current afterwards; no events.
    void clear();

    // −1 for none.
    int tabIndex() const { return tabIndex_; }
    // Asks onChange; when allowed the tab becomes current, is scrolled into
    // view and onClick fires. TabIndexOutOfBounds outside −1 … count−1.
    void setTabIndex(int v);
    int firstIndex() const { return firstIndex_; }
    // Ignored unless 0 ≤ v < count.
    void setFirstIndex(int v);

    // Geometry inputs (pixels).
    void setSize(int width, int clientHeight);
    void setTabHeight(int h) { tabHeight_ = h; }
    int tabHeight() const { return tabHeight_; }
    void setMargins(int startMargin, int endMargin);
    int startMargin() const { return startMargin_; }
    int endMargin() const { return endMargin_; }
    void setScrollerWidth(int w);
    void setAutoScroll(bool on);
    bool autoScroll() const { return autoScroll_; }

    // Shown when auto-scroll is on and the captions do not fit between the margins.
    bool scrollerVisible() const;
    int visibleTabs() const { return int(visibleExtents().size()); }
    // The tabs that fit, from FirstIndex on.
    std::vector<TabExtent> visibleExtents() const;

    // The tab whose caption extent holds x; −1 above the strip, below its
    // client height, or between tabs.
    int tabAtPoint(int x, int y) const;
    // The tab a left-button press selects: within the tab row, extents widened
    // by 3 pixels in the row's upper half and by 4 in its lower half.
    int tabForPress(int x, int y) const;

    // The scroller: one tab to the left or right.
    bool canScrollLeft() const { return firstIndex_ > 0; }
    bool canScrollRight() const;
    void scrollLeft();
    void scrollRight();

    // The caption as shown ("&&" → "&", a lone "&" marks the accelerator).
    static std::string shownText(std::string_view caption);
    static std::optional<char32_t> accelerator(std::string_view caption);
    // The first tab whose accelerator is `letter` (any case); −1 when none.
    int tabForAccelerator(char32_t letter) const;

    std::function<bool(int newIndex)> onChange;  // false refuses the change
    std::function<void()> onClick;
    std::function<void()> onRepaint;

private:
    std::vector<TabExtent> layoutFrom(int first, int limit) const;
    int rightLimit() const;
    bool allFit() const;
    void repaint() const;
    void fireClick() const;

    TextWidth textWidth_;
    std::vector<std::string> captions_;
    int tabIndex_ = -1;
    int firstIndex_ = 0;
    int width_ = 185;
    int clientHeight_ = 21;
    int tabHeight_ = 20;
    int startMargin_ = 5;
    int endMargin_ = 5;
    int scrollerWidth_ = 0;
    bool autoScroll_ = true;
};

}  // namespace launch
