/*
 * Test helpers that paint small cairo ARGB32 images, encode them as PNG bytes through
 * svgamaker::EncodePng, and read single pixels of a surface back and split them into channels.
 * Each builder creates its own surface and context and paints. It destroys the context before
 * encoding and the surface after, so the caller receives only the PNG string.
 */
#include "TestMovies.h"

namespace SvgaLib::test {

std::string SolidPng(int width, int height, double red, double green, double blue, double alpha) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgba(cr, red, green, blue, alpha);
    // SOURCE replaces the surface's pixels instead of blending over them, so the given alpha is
    // stored as it is.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr);
    cairo_destroy(cr);
    std::string png = svgamaker::EncodePng(surface);
    cairo_surface_destroy(surface);
    return png;
}

std::string QuadrantPng(int size) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
    cairo_t* cr = cairo_create(surface);
    const double half = size / 2.0;
    const double colours[4][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 1, 1}};
    for (int i = 0; i < 4; ++i) {
        cairo_set_source_rgb(cr, colours[i][0], colours[i][1], colours[i][2]);
        // Index i picks column i % 2 and row i / 2: for size 4, i = 3 fills the square from (2, 2)
        // to (4, 4) in white.
        cairo_rectangle(cr, (i % 2) * half, (i / 2) * half, half, half);
        cairo_fill(cr);
    }
    cairo_destroy(cr);
    std::string png = svgamaker::EncodePng(surface);
    cairo_surface_destroy(surface);
    return png;
}

uint32_t PixelAt(cairo_surface_t* surface, int x, int y) {
    // Flushing makes any drawing still pending reach the surface data before it is read directly.
    cairo_surface_flush(surface);
    const uint8_t* row =
        cairo_image_surface_get_data(surface) + static_cast<size_t>(y) * cairo_image_surface_get_stride(surface);
    // The row starts y strides into the data, and the pixel is read as one native 32-bit word,
    // which is how cairo lays out ARGB32.
    return reinterpret_cast<const uint32_t*>(row)[x];
}

Argb Channels(uint32_t pixel) {
    // Alpha sits in the top byte: 0x80FF0000 gives a=128, r=255, g=0, b=0.
    return {static_cast<int>(pixel >> 24), static_cast<int>((pixel >> 16) & 0xff),
            static_cast<int>((pixel >> 8) & 0xff), static_cast<int>(pixel & 0xff)};
}

}  // namespace SvgaLib::test
