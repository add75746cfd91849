/*
 * Renders the gift package pictures as PNG files from the emoji font. Each helper draws onto a
 * fresh cairo surface and returns it. Save makes the parent folders, encodes the surface with
 * emojiart::Png and writes it. write goes through the rose frames, the four car files and the
 * castle frames in that order, and returns false at the first failure, leaving the later files
 * unwritten.
 */
#include "GiftAnimation.h"

#include <cairo.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>

#include "EmojiFont.h"
#include "Pictures.h"

namespace gifmaker {
namespace {

constexpr char32_t kRose = 0x1F339;
constexpr char32_t kRacingCar = 0x1F3CE;
constexpr char32_t kDust = 0x1F4A8;
constexpr char32_t kCastle = 0x1F3F0;
constexpr char32_t kSparkle = 0x2728;

// The throwing form of create_directories is used, so a folder that cannot be made raises an
// exception rather than returning false.
bool Save(const std::filesystem::path& path, const emojiart::Surface& picture) {
    std::filesystem::create_directories(path.parent_path());
    const std::string bytes = emojiart::Png(picture.get());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    // Empty PNG bytes count as a write failure.
    if (bytes.empty() || !out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()))) {
        std::fprintf(stderr, "gifmaker: cannot write %s\n", path.string().c_str());
        return false;
    }
    return true;
}

// The rose turned by `degrees` about its middle.
emojiart::Surface Rose(double degrees) {
    const int n = GiftAnimation::kRoseSize;
    emojiart::Surface rose = emojiart::NewSurface(n, n);
    cairo_t* cr = cairo_create(rose.get());
    // Moving the origin to the middle makes the rotation turn about the centre. The glyph's box is
    // 76.8 pixels square around it.
    cairo_translate(cr, n / 2.0, n / 2.0);
    cairo_rotate(cr, degrees * M_PI / 180);
    emojiart::EmojiFont::get().draw(cr, kRose, -n * 0.4, -n * 0.4, n * 0.8, n * 0.8);
    cairo_destroy(cr);
    return rose;
}

// The car, `lift` pixels up from its lowest place.
emojiart::Surface Car(double lift) {
    emojiart::Surface car = emojiart::NewSurface(GiftAnimation::kCarWidth, GiftAnimation::kCarHeight);
    cairo_t* cr = cairo_create(car.get());
    // With lift 0 the car starts 2 pixels down and touches the bottom. Lift 2 puts it at the top
    // edge, so car0 and car1 differ by a 2-pixel hop.
    emojiart::EmojiFont::get().draw(cr, kRacingCar, 0, 2 - lift, GiftAnimation::kCarWidth,
                                    GiftAnimation::kCarHeight - 2);
    cairo_destroy(cr);
    return car;
}

// Round front and back: the mask's clear corners cut the body.
emojiart::Surface CarMask() {
    emojiart::Surface mask = emojiart::NewSurface(GiftAnimation::kCarWidth, GiftAnimation::kCarHeight);
    cairo_t* cr = cairo_create(mask.get());
    cairo_translate(cr, GiftAnimation::kCarWidth / 2.0, GiftAnimation::kCarHeight / 2.0);
    // The unit circle scaled to 66 by 33 is larger than the 60 by 30 half-sizes, so the ellipse
    // spills past every edge and only the corners stay clear.
    cairo_scale(cr, GiftAnimation::kCarWidth / 2.0 * 1.1, GiftAnimation::kCarHeight / 2.0 * 1.1);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_fill(cr);
    cairo_destroy(cr);
    return mask;
}

// Dust puffs growing and thinning out, one state a cell.
emojiart::Surface DustStrip() {
    const int n = GiftAnimation::kDustSize;
    emojiart::Surface strip = emojiart::NewSurface(n * GiftAnimation::kDustStates, n);
    cairo_t* cr = cairo_create(strip.get());
    for (int state = 0; state < GiftAnimation::kDustStates; ++state) {
        // Sides are 16, 20.8, 25.6 and 30.4 pixels for states 0 to 3, each centred in its cell.
        const double side = n * (0.5 + 0.15 * state);
        // Drawing into a group and painting it with alpha 1.0, 0.8, 0.6 and then 0.4 fades the
        // whole puff evenly.
        cairo_push_group(cr);
        emojiart::EmojiFont::get().draw(cr, kDust, state * n + (n - side) / 2, (n - side) / 2, side, side);
        cairo_pop_group_to_source(cr);
        cairo_paint_with_alpha(cr, 1.0 - 0.2 * state);
    }
    cairo_destroy(cr);
    return strip;
}

// The castle on its way up, sparkles lighting in turn around it.
emojiart::Surface Castle(int frame) {
    const int w = GiftAnimation::kCastleWidth, h = GiftAnimation::kCastleHeight;
    // rise falls from 1 on frame 0 to 0 on frame 7. The castle starts 96 pixels lower, partly
    // below the bottom, and ends with its base on the bottom edge.
    const double rise = 1.0 - static_cast<double>(frame) / (GiftAnimation::kCastleFrames - 1);
    emojiart::Surface castle = emojiart::NewSurface(w, h);
    cairo_t* cr = cairo_create(castle.get());
    const double side = h * 0.9;
    emojiart::EmojiFont::get().draw(cr, kCastle, (w - side) / 2, h - side + rise * h * 0.6, side, side);
    static constexpr double kSpots[][2] = {{0.12, 0.2}, {0.85, 0.15}, {0.2, 0.6}, {0.9, 0.55}};
    for (int spot = 0; spot < 4; ++spot) {
        // Spots 0 and 2 light on even frames, and spots 1 and 3 on odd ones.
        if ((spot + frame) % 2 != 0) continue;
        // Sparkles are 22, 28 or 34 pixels, chosen by (frame + spot) % 3.
        const double size = 22 + 6 * ((frame + spot) % 3);
        emojiart::EmojiFont::get().draw(cr, kSparkle, kSpots[spot][0] * w - size / 2, kSpots[spot][1] * h - size / 2,
                                        size, size);
    }
    cairo_destroy(cr);
    return castle;
}

}  // namespace

bool GiftAnimation::write(const std::filesystem::path& prop) {
    for (int i = 0; i < kRoseFrames; ++i) {
        // Swaying from one side to the other as it falls.
        const double degrees = -24 + 48.0 * i / (kRoseFrames - 1);
        if (!Save(prop / "prop_1" / "img" / ("rose" + std::to_string(i) + ".png"), Rose(degrees))) return false;
    }
    const std::filesystem::path car = prop / "prop_3" / "img";
    if (!Save(car / "car0.png", Car(0)) || !Save(car / "car1.png", Car(2)) || !Save(car / "car_mask.png", CarMask()) ||
        !Save(car / "wheel.png", DustStrip()))
        return false;
    for (int i = 0; i < kCastleFrames; ++i)
        if (!Save(prop / "prop_4_frames" / (std::to_string(i) + ".png"), Castle(i))) return false;
    return true;
}

}  // namespace gifmaker
