// Draws part of a picture into a rectangle: the corner margins keep their
// size, the edges and the middle are stretched or, with `tile`, repeated.
#pragma once

#include <cairo.h>

#include "platform/sui/Image.h"
#include "platform/sui/SuiTypes.h"

namespace sui {

struct Margins {
    int left = 0, top = 0, right = 0, bottom = 0;
};

void DrawImagePart(cairo_t* cr, cairo_surface_t* image, const CRect& src, const CRect& dst, const Margins& margins,
                   bool tile, int alpha);

}  // namespace sui
