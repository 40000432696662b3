#pragma once
// Windows that snap to the edges of the screen's work area when moved close to them.
namespace tools {

struct SnapRect {
    int left = 0, top = 0, width = 0, height = 0;
    int right() const { return left + width; }
    int bottom() const { return top + height; }
    bool operator==(const SnapRect&) const = default;
};

// The window's outer rectangle moved onto every edge of `area` it lies within
// `distance` pixels of (inside or outside). Left and top win over right and
// bottom when a window is nearly as large as the area.
SnapRect snapToEdges(SnapRect window, const SnapRect& area, int distance);

}  // namespace tools
