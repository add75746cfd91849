/*
 * Builds a fixed demo movie. Three images are painted with cairo and encoded as PNG. Four sprites
 * then get one frame entry per frame, each with an alpha, a transform and, for three of them, a
 * clip path; the glow image backs two of the sprites. The 48 frames at 24 fps last two seconds on
 * a 320-pixel square.
 */
#include "DemoMovie.h"

#include <cmath>

namespace svgamaker {
namespace {

constexpr float kSize = 320;
constexpr int kFps = 24;
constexpr int kFrames = 48;

// The paint callback draws on the whole width by height surface; the returned PNG bytes outlive
// the destroyed surface.
std::string drawImage(int width, int height, void (*paint)(cairo_t*, int, int)) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(surface);
    paint(cr, width, height);
    cairo_destroy(cr);
    std::string png = EncodePng(surface);
    cairo_surface_destroy(surface);
    return png;
}

void paintGlow(cairo_t* cr, int width, int height) {
    cairo_pattern_t* glow =
        cairo_pattern_create_radial(width / 2.0, height / 2.0, 0, width / 2.0, height / 2.0, width / 2.0);
    cairo_pattern_add_color_stop_rgba(glow, 0, 1.0, 0.85, 0.3, 0.9);
    cairo_pattern_add_color_stop_rgba(glow, 1, 1.0, 0.4, 0.1, 0.0);
    cairo_set_source(cr, glow);
    cairo_paint(cr);
    cairo_pattern_destroy(glow);
}

void paintStripes(cairo_t* cr, int width, int height) {
    for (int i = 0; i < 8; ++i) {
        cairo_set_source_rgb(cr, i % 2 ? 0.2 : 0.95, 0.3 + 0.08 * i, i % 2 ? 0.9 : 0.4);
        // Each column is one pixel wider than an eighth, so neighbours overlap and no seam shows
        // at fractional edges.
        cairo_rectangle(cr, i * width / 8.0, 0, width / 8.0 + 1, height);
        cairo_fill(cr);
    }
}

void paintGem(cairo_t* cr, int width, int height) {
    cairo_pattern_t* gem = cairo_pattern_create_linear(0, 0, width, height);
    cairo_pattern_add_color_stop_rgb(gem, 0, 0.6, 0.9, 1.0);
    cairo_pattern_add_color_stop_rgb(gem, 1, 0.5, 0.1, 0.8);
    cairo_set_source(cr, gem);
    cairo_paint(cr);
    cairo_pattern_destroy(gem);
}

Transform placed(float scale, float degrees, float centreX, float centreY, float imageSize) {
    const float radians = degrees * static_cast<float>(M_PI) / 180.0f;
    const float a = scale * std::cos(radians);
    const float b = scale * std::sin(radians);
    // Turn about the image's centre, then put that centre at (centreX, centreY).
    const float half = imageSize / 2;
    // The matrix maps (half, half) to (centreX, centreY): with scale 1, 0 degrees, size 200 and
    // centre 160, a is 1, b is 0, and the shift on each axis is 160 - 100 = 60.
    return {a, b, -b, a, centreX - (a * half - b * half), centreY - (b * half + a * half)};
}

}  // namespace

MovieBuilder MakeDemoMovie() {
    MovieBuilder builder(kSize, kSize, kFps, kFrames);
    builder.addImage("glow", drawImage(160, 160, paintGlow));
    builder.addImage("stripes", drawImage(200, 200, paintStripes));
    builder.addImage("gem", drawImage(120, 120, paintGem));

    auto& glow = builder.addSprite("glow");
    auto& disc = builder.addSprite("stripes");
    auto& star = builder.addSprite("gem");
    auto& spark = builder.addSprite("glow");
    for (int i = 0; i < kFrames; ++i) {
        // t stays below 1 (47/48 on the last frame), so the last frame leads smoothly back into
        // the first when the movie loops.
        const float t = static_cast<float>(i) / kFrames;
        // wave runs 0.5, 1, 0.5, 0 and back toward 0.5 over the movie.
        const float wave = 0.5f + 0.5f * std::sin(t * 2 * static_cast<float>(M_PI));
        AddFrame(glow, 0.4f + 0.5f * wave, placed(1.8f + 0.3f * wave, 0, kSize / 2, kSize / 2, 160));
        AddFrame(disc, 1.0f, placed(1.0f, 360 * t, kSize / 2, kSize / 2, 200),
                 "M0,100 A100,100 0 1,1 200,100 A100,100 0 1,1 0,100 Z M60,100 a40,40 0 1,0 80,0 a40,40 0 1,0 -80,0 z");
        AddFrame(star, wave, placed(0.8f + 0.4f * wave, -180 * t, kSize / 2, kSize / 2, 120),
                 "M60 0 L74 42 L120 42 L83 68 L97 112 L60 85 L23 112 L37 68 L0 42 L46 42 Z");
        // The spark's centre circles the canvas centre once, at a radius of 110 pixels.
        const float orbit = t * 2 * static_cast<float>(M_PI);
        AddFrame(spark, 0.9f,
                 placed(0.35f, 0, kSize / 2 + 110 * std::cos(orbit), kSize / 2 + 110 * std::sin(orbit), 160),
                 "M80 0 Q160 0 160 80 T80 160 T0 80 T80 0 Z");
    }
    return builder;
}

}  // namespace svgamaker
