/*
 * Makes gift icons as PNG or GIF bytes, and seal stamps. Picture draws the picture GiftPicture
 * picks for a name into a kSize square at a given scale. png uses scale 1 and gif turns six scales
 * into a pulse, while seal draws a ring, a disc and a white bar in a colour picked by id.
 */
#include "GiftIcon.h"

#include <cairo.h>

#include <cmath>
#include <vector>

#include "GiftArt.h"
#include "Pictures.h"

namespace gifmaker {
namespace {

struct Rgb {
    double r, g, b;
};

Rgb Colour(int id) {
    static const Rgb kColours[] = {{0.93, 0.27, 0.35}, {0.99, 0.62, 0.18}, {0.35, 0.72, 0.38}, {0.27, 0.56, 0.93},
                                   {0.65, 0.40, 0.90}, {0.98, 0.80, 0.20}, {0.20, 0.75, 0.80}, {0.95, 0.45, 0.70}};
    constexpr unsigned count = sizeof kColours / sizeof kColours[0];
    // The unsigned cast keeps negative ids inside the table, and id 9 gets colour 1.
    return kColours[static_cast<unsigned>(id) % count];
}

// The gift's picture at `scale` of the icon, centred.
emojiart::Surface Picture(const std::string& name, double scale) {
    const int n = GiftIcon::kSize;
    emojiart::Surface surface = emojiart::NewSurface(n, n);
    cairo_t* cr = cairo_create(surface.get());
    // At scale 1 the side is 30, leaving a 1-pixel margin.
    const double side = (n - 2) * scale;
    emojiart::DrawPicture(cr, emojiart::GiftPicture(name), (n - side) / 2, (n - side) / 2, side, side);
    cairo_destroy(cr);
    return surface;
}

}  // namespace

std::string GiftIcon::seal(int id) {
    const int n = kSize;
    emojiart::Surface surface = emojiart::NewSurface(n, n);
    cairo_t* cr = cairo_create(surface.get());
    const Rgb ink = Colour(id);
    cairo_set_source_rgb(cr, ink.r, ink.g, ink.b);
    cairo_set_line_width(cr, 2.5);
    cairo_arc(cr, n / 2.0, n / 2.0, n / 2.0 - 2, 0, 6.2832);
    cairo_stroke(cr);
    cairo_arc(cr, n / 2.0, n / 2.0, n / 2.0 - 7, 0, 6.2832);
    cairo_fill(cr);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_rectangle(cr, n / 2.0 - 5, n / 2.0 - 1.5, 10, 3);
    cairo_fill(cr);
    cairo_destroy(cr);
    return emojiart::Png(surface.get());
}

std::string GiftIcon::png(const std::string& name) { return emojiart::Png(Picture(name, 1.0).get()); }

std::string GiftIcon::gif(const std::string& name) {
    std::vector<emojiart::Surface> frames;
    // Scales run from 0.86 on frame 0 up to 1.0 on frame 3 and back, never below 0.86.
    for (int i = 0; i < kFrames; ++i) frames.push_back(Picture(name, 0.86 + 0.14 * std::sin(i * 3.14159265 / kFrames)));
    return emojiart::Gif(frames, 12);
}

}  // namespace gifmaker
