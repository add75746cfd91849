// How far the mouse wheel scrolls a view: the desktop's usual step, as GTK's
// own scrolled windows take it.
#pragma once

#include <cstdint>

namespace ui {

// One wheel event's delta, in 120ths of a notch with up positive.
constexpr int kWheelNotch = 120;

// The pixels one notch moves a view showing `pageSize` pixels: the page size
// to the power of two thirds (22 for 100, 54 for 400), at least 1.
int WheelScrollStep(int pageSize);
// The pixels a wheel event of `delta` moves such a view, negative upwards.
int WheelScrollDistance(std::intptr_t delta, int pageSize);

}  // namespace ui
