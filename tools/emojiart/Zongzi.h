// A zongzi, which the emoji font lacks: a pyramid parcel of bamboo leaves
// with their veins, tied round the middle with a seven-coloured band.
#pragma once

#include <cairo.h>

namespace emojiart {

// Draws it as large as fits in the box, centred.
void DrawZongzi(cairo_t* cr, double x, double y, double width, double height);

}  // namespace emojiart
