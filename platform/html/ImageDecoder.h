#pragma once

#include <cairo.h>

#include <memory>
#include <string_view>

namespace html {

struct SurfaceDeleter {
    void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;

// Decodes an image file held in memory into a premultiplied ARGB surface: GIF (first
// frame, with its transparency) through platform/picture, the other formats through stb_image.
// Returns null for data that is not an image or is larger than the decoder accepts.
Surface decodeImage(std::string_view bytes);

}  // namespace html
