#include "Zongzi.h"

#include <algorithm>
#include <initializer_list>

namespace emojiart {
namespace {

struct Point {
    double x, y;
};

// The parcel seen from a front corner, on a side of 1: the top, the two
// back corners and the front corner, whose ridge splits two leaf faces.
constexpr Point kTop{0.5, 0.07}, kLeft{0.08, 0.86}, kRight{0.92, 0.86}, kFront{0.58, 0.94};

constexpr double kRainbow[7][3] = {{0.90, 0.18, 0.20}, {0.98, 0.55, 0.10}, {0.98, 0.86, 0.15}, {0.30, 0.80, 0.30},
                                   {0.20, 0.75, 0.90}, {0.20, 0.35, 0.85}, {0.60, 0.30, 0.80}};

// The band's height, and where it leaves the parcel at the sides.
constexpr double kBand = 0.13;
constexpr double kBandEnds[2] = {0.2, 0.82};

// Where the band's top edge lies at `x`: lowest at the front ridge.
double BandTop(double x) {
    return x < kFront.x ? 0.47 + 0.08 * x / kFront.x : 0.55 - 0.08 * (x - kFront.x) / (1 - kFront.x);
}

void Face(cairo_t* cr, Point a, Point b, Point c) {
    cairo_move_to(cr, a.x, a.y);
    cairo_line_to(cr, b.x, b.y);
    cairo_line_to(cr, c.x, c.y);
    cairo_close_path(cr);
}

// A face with leaf veins running up from its bottom edge to the top.
void LeafFace(cairo_t* cr, Point bottomA, Point bottomB, double r, double g, double b) {
    Face(cr, kTop, bottomA, bottomB);
    cairo_set_line_width(cr, 0.08);
    cairo_set_source_rgb(cr, r, g, b);
    cairo_fill_preserve(cr);
    cairo_stroke(cr);
    cairo_set_source_rgb(cr, r + 0.2, g + 0.15, b + 0.15);
    cairo_set_line_width(cr, 0.025);
    for (double t : {0.3, 0.65}) {
        cairo_move_to(cr, bottomA.x + (bottomB.x - bottomA.x) * t, bottomA.y + (bottomB.y - bottomA.y) * t - 0.03);
        cairo_line_to(cr, kTop.x + (bottomA.x + bottomB.x - 2 * kTop.x) * 0.12, kTop.y + 0.16);
    }
    cairo_stroke(cr);
}

}  // namespace

void DrawZongzi(cairo_t* cr, double x, double y, double width, double height) {
    const double side = std::min(width, height);
    cairo_save(cr);
    cairo_translate(cr, x + (width - side) / 2, y + (height - side) / 2);
    cairo_scale(cr, side, side);
    // Round corners: each face is stroked in its own colour as well.
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    LeafFace(cr, kLeft, kFront, 0.22, 0.55, 0.20);
    LeafFace(cr, kFront, kRight, 0.36, 0.70, 0.24);
    // The band round the middle, bending at the front ridge: one stretch
    // of each colour, clipped to the parcel.
    Face(cr, kTop, kLeft, kFront);
    Face(cr, kTop, kFront, kRight);
    cairo_clip(cr);
    const double stretch = (kBandEnds[1] - kBandEnds[0]) / 7;
    for (int i = 0; i < 7; ++i) {
        const double from = kBandEnds[0] + i * stretch, to = from + stretch;
        const bool bends = from < kFront.x && kFront.x < to;
        cairo_move_to(cr, from, BandTop(from));
        if (bends) cairo_line_to(cr, kFront.x, BandTop(kFront.x));
        cairo_line_to(cr, to, BandTop(to));
        cairo_line_to(cr, to, BandTop(to) + kBand);
        if (bends) cairo_line_to(cr, kFront.x, BandTop(kFront.x) + kBand);
        cairo_line_to(cr, from, BandTop(from) + kBand);
        cairo_close_path(cr);
        cairo_set_source_rgb(cr, kRainbow[i][0], kRainbow[i][1], kRainbow[i][2]);
        cairo_fill(cr);
    }
    // The string's ends, knotted at the front ridge.
    const Point knot{kFront.x, BandTop(kFront.x) + kBand};
    cairo_move_to(cr, knot.x - 0.07, knot.y + 0.13);
    cairo_line_to(cr, knot.x, knot.y);
    cairo_line_to(cr, knot.x + 0.06, knot.y + 0.14);
    cairo_set_source_rgb(cr, kRainbow[0][0], kRainbow[0][1], kRainbow[0][2]);
    cairo_set_line_width(cr, 0.035);
    cairo_stroke(cr);
    cairo_restore(cr);
}

}  // namespace emojiart
