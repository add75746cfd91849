// One pixel of a cairo image surface as the surface stores it (premultiplied
// ARGB in the machine's byte order), once what was drawn on it is flushed.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <cstring>

namespace picturetest {

inline uint32_t PixelAt(cairo_surface_t* surface, int x, int y) {
    uint32_t pixel;
    cairo_surface_flush(surface);
    std::memcpy(&pixel, cairo_image_surface_get_data(surface) + y * cairo_image_surface_get_stride(surface) + x * 4, 4);
    return pixel;
}

}  // namespace picturetest
