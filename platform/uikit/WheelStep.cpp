/*
 * Turns wheel deltas into pixels from the page size of the view being scrolled.
 */
#include "platform/uikit/WheelStep.h"

#include <algorithm>
#include <cmath>

namespace ui {

int WheelScrollStep(int pageSize) {
    return std::max(1, static_cast<int>(std::lround(std::pow(std::max(pageSize, 0), 2.0 / 3.0))));
}

int WheelScrollDistance(std::intptr_t delta, int pageSize) {
    // A delta of 120 on a page of 100 gives -22; the sign is flipped.
    return static_cast<int>(std::lround(-static_cast<double>(delta) * WheelScrollStep(pageSize) / kWheelNotch));
}

}  // namespace ui
