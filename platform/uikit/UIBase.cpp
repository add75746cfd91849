/*
 * Overlap and bounding box of rectangles, and a millisecond tick from the monotonic clock.
 */
#include "platform/uikit/UIBase.h"

#include <algorithm>
#include <chrono>

namespace ui {

Rect Rect::Intersect(const Rect& other) const {
    Rect r{std::max(left, other.left), std::max(top, other.top), std::min(right, other.right),
           std::min(bottom, other.bottom)};
    // Rectangles that are apart or only touch give an all-zero rectangle, not one with crossed
    // edges.
    if (r.IsEmpty()) return {};
    return r;
}

Rect Rect::Union(const Rect& other) const {
    // An empty side is ignored, so the union returns the other rectangle as it is.
    if (IsEmpty()) return other;
    if (other.IsEmpty()) return *this;
    return {std::min(left, other.left), std::min(top, other.top), std::max(right, other.right),
            std::max(bottom, other.bottom)};
}

uint64_t TickCount() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace ui
