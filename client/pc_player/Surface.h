#pragma once

#include <memory>

#include <cairo.h>

namespace SvgaLib {

// A decoded image: a cairo image surface in premultiplied ARGB32, shared by
// the frames that draw it.
using SurfacePtr = std::shared_ptr<cairo_surface_t>;

inline SurfacePtr AdoptSurface(cairo_surface_t* surface) { return SurfacePtr(surface, cairo_surface_destroy); }

}  // namespace SvgaLib
