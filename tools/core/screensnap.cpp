/*
 * Moves, never resizes, a window rectangle onto work-area edges within a snapping distance.
 */
#include "tools/core/screensnap.h"

#include <cstdlib>

namespace tools {

SnapRect snapToEdges(SnapRect w, const SnapRect& area, int distance) {
    if (std::abs(w.right() - area.right()) <= distance) w.left = area.right() - w.width;
    // With area width 1000, window width 995 and distance 10, the right snap sets left to 5, then
    // this check sets it to 0.
    if (std::abs(w.left - area.left) <= distance) w.left = area.left;
    if (std::abs(w.bottom() - area.bottom()) <= distance) w.top = area.bottom() - w.height;
    if (std::abs(w.top - area.top) <= distance) w.top = area.top;
    return w;
}

}  // namespace tools
