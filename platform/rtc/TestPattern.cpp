#include "platform/rtc/TestPattern.h"

#include <cairo.h>

#include <algorithm>
#include <array>
#include <cstddef>

namespace rtc {

namespace {

constexpr std::array<double, 24> kBars = {
    0.75, 0.75, 0.75, 0.75, 0.75, 0.0, 0.0, 0.75, 0.75, 0.0, 0.75, 0.0,
    0.75, 0.0,  0.75, 0.75, 0.0,  0.0, 0.0, 0.0,  0.75, 0.1, 0.1,  0.1,
};
constexpr int kBarCount = 8;

void DrawBars(cairo_t* cr, int width, int height, int64_t frame) {
    const double barWidth = static_cast<double>(width) / kBarCount;
    const double shift = static_cast<double>((frame * 4) % std::max(width, 1));
    for (int i = -1; i < kBarCount; ++i) {
        const int colour = ((i % kBarCount) + kBarCount) % kBarCount;
        cairo_set_source_rgb(cr, kBars[colour * 3], kBars[colour * 3 + 1], kBars[colour * 3 + 2]);
        double x = i * barWidth + shift;
        if (x >= width) {
            x -= width;
        }
        cairo_rectangle(cr, x, 0, barWidth + 1, height);
        if (x + barWidth > width) {
            cairo_rectangle(cr, x - width, 0, barWidth + 1, height);
        }
        cairo_fill(cr);
    }
}

// Writes `text` centred at height `y`, `size` high, or smaller so that it
// is at most `room` wide.
void DrawText(cairo_t* cr, const std::string& text, double size, double y, int width, double room) {
    cairo_set_font_size(cr, size);
    cairo_text_extents_t extents;
    cairo_text_extents(cr, text.c_str(), &extents);
    if (extents.width > room && extents.width > 0) {
        cairo_set_font_size(cr, size * room / extents.width);
        cairo_text_extents(cr, text.c_str(), &extents);
    }
    const double x = (width - extents.width) / 2 - extents.x_bearing;
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_rectangle(cr, x + extents.x_bearing - 4, y + extents.y_bearing - 4, extents.width + 8, extents.height + 8);
    cairo_fill(cr);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_move_to(cr, x, y);
    cairo_show_text(cr, text.c_str());
}

}  // namespace

void RenderTestPattern(unsigned char* pixels, int width, int height, int stride, const std::string& label,
                       int64_t frame) {
    cairo_surface_t* surface = cairo_image_surface_create_for_data(pixels, CAIRO_FORMAT_RGB24, width, height, stride);
    cairo_t* cr = cairo_create(surface);
    DrawBars(cr, width, height, frame);
    // A face that holds Chinese too: labels are user names.
    cairo_select_font_face(cr, "WenQuanYi Micro Hei", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    // A pane narrower than the frame shows its middle (a half-width pane
    // about two fifths of it): the label stays within that.
    const double middle = width * 0.4;
    DrawText(cr, label, height / 4.0, height * 0.5, width, middle);
    DrawText(cr, std::to_string(frame), height / 10.0, height * 0.85, width, middle);
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    cairo_surface_destroy(surface);
    // Cairo leaves the fourth byte undefined; frames carry 0 there.
    for (int y = 0; y < height; ++y) {
        unsigned char* row = pixels + static_cast<std::ptrdiff_t>(y) * stride;
        for (int x = 0; x < width; ++x) {
            row[x * 4 + 3] = 0;
        }
    }
}

}  // namespace rtc
