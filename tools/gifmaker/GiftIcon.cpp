#include "GiftIcon.h"

#include <cairo.h>

namespace gifmaker {
namespace {

struct Rgb {
    double r, g, b;
};

Rgb Colour(int id, int shift) {
    static const Rgb kColours[] = {{0.93, 0.27, 0.35}, {0.99, 0.62, 0.18}, {0.35, 0.72, 0.38}, {0.27, 0.56, 0.93},
                                   {0.65, 0.40, 0.90}, {0.98, 0.80, 0.20}, {0.20, 0.75, 0.80}, {0.95, 0.45, 0.70}};
    constexpr unsigned count = sizeof kColours / sizeof kColours[0];
    return kColours[(static_cast<unsigned>(id) + static_cast<unsigned>(shift)) % count];
}

cairo_status_t Append(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

}  // namespace

std::string GiftIcon::png(int id) {
    const int n = kSize;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, n, n);
    cairo_t* cr = cairo_create(surface);
    const Rgb box = Colour(id, 0);
    const Rgb ribbon = Colour(id / 8, 3);

    cairo_set_source_rgb(cr, box.r, box.g, box.b);
    cairo_rectangle(cr, 4, 12, n - 8, n - 15);
    cairo_fill(cr);
    cairo_rectangle(cr, 2, 8, n - 4, 6);
    cairo_fill(cr);

    cairo_set_source_rgb(cr, ribbon.r, ribbon.g, ribbon.b);
    cairo_rectangle(cr, n / 2 - 2, 8, 4, n - 11);
    cairo_fill(cr);
    cairo_set_line_width(cr, 2.5);
    cairo_arc(cr, n / 2 - 5, 6, 4, 0, 6.2832);
    cairo_stroke(cr);
    cairo_arc(cr, n / 2 + 5, 6, 4, 0, 6.2832);
    cairo_stroke(cr);

    cairo_set_source_rgba(cr, 0, 0, 0, 0.35);
    cairo_set_line_width(cr, 1);
    cairo_rectangle(cr, 4.5, 12.5, n - 9, n - 16);
    cairo_stroke(cr);

    std::string bytes;
    cairo_surface_flush(surface);
    if (cairo_surface_write_to_png_stream(surface, Append, &bytes) != CAIRO_STATUS_SUCCESS) bytes.clear();
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    return bytes;
}

}  // namespace gifmaker
