/*
 * Recolours the layouts' accent blues for a skin. It samples one band pixel from the default
 * skin's frame picture and from the chosen skin's frame picture, and converts both to HSV. Each
 * accent's hue is shifted by the hue difference, and its saturation and value are scaled by the
 * bands' ratios. The resulting map goes to the paint manager, which paints each substitute in
 * place of its listed colour.
 */
#include "controls/SkinAccent.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>

#include "config/AppConfig.h"
#include "platform/uikit/AttributeParser.h"
#include "platform/uikit/PaintManagerUI.h"
#include "platform/uikit/SharedImages.h"

namespace {

// The layouts' accent blues: the accent itself, its hot and pushed shades
// and the hot shade of links.
constexpr ui::Color kAccents[] = {0x2B6CD5, 0x3A7BE0, 0x3D7BE0, 0x2058B8, 0x1F5BBE, 0x1A4FA8};

// Where a frame picture's band is sampled: the middle of a title bar.
constexpr int kBandX = 0;
constexpr int kBandY = 17;

struct Hsv {
    double h;  // degrees
    double s;
    double v;
};

// Hue falls in [0, 360), and saturation and value in [0, 1]. A grey gives hue 0, and black gives
// saturation 0. Adding 6 before fmod keeps a red-dominant hue non-negative.
Hsv ToHsv(ui::Color rgb) {
    const double r = ((rgb >> 16) & 0xFF) / 255.0;
    const double g = ((rgb >> 8) & 0xFF) / 255.0;
    const double b = (rgb & 0xFF) / 255.0;
    const double high = std::max({r, g, b});
    const double span = high - std::min({r, g, b});
    double h = 0;
    if (span > 0) {
        if (high == r)
            h = 60 * std::fmod((g - b) / span + 6, 6);
        else if (high == g)
            h = 60 * ((b - r) / span + 2);
        else
            h = 60 * ((r - g) / span + 4);
    }
    return {h, high > 0 ? span / high : 0, high};
}

ui::Color FromHsv(const Hsv& hsv) {
    const double c = hsv.v * hsv.s;
    // Sector 5 and anything above fall to the default case. fmod maps a hue of 360 back to sector
    // 0.
    const double sector = std::fmod(hsv.h, 360) / 60;
    const double x = c * (1 - std::fabs(std::fmod(sector, 2) - 1));
    double r = 0, g = 0, b = 0;
    switch (static_cast<int>(sector)) {
        case 0:
            r = c, g = x;
            break;
        case 1:
            r = x, g = c;
            break;
        case 2:
            g = c, b = x;
            break;
        case 3:
            g = x, b = c;
            break;
        case 4:
            r = x, b = c;
            break;
        default:
            r = c, b = x;
            break;
    }
    const double m = hsv.v - c;
    // Each channel is clamped to [0, 1] before rounding, so floating-point error cannot push a
    // byte past 255.
    auto byte = [m](double part) { return static_cast<ui::Color>(std::lround(std::clamp(part + m, 0.0, 1.0) * 255)); };
    return byte(r) << 16 | byte(g) << 8 | byte(b);
}

// The colour of the band of a skin's frame picture.
std::optional<ui::Color> BandColor(CAppConfig& config, int skin) {
    cairo_surface_t* picture = ui::AcquireSharedImage(ui::ParseImage(config.getSkinFrameAttr(skin)).file);
    if (!picture) return std::nullopt;
    std::optional<ui::Color> band;
    // Only an ARGB32 picture large enough to hold the sample pixel is read; any other picture
    // gives no band.
    if (cairo_image_surface_get_format(picture) == CAIRO_FORMAT_ARGB32 &&
        cairo_image_surface_get_width(picture) > kBandX && cairo_image_surface_get_height(picture) > kBandY) {
        // cairo requires a flush before its raw pixel data is read directly.
        cairo_surface_flush(picture);
        const unsigned char* row =
            cairo_image_surface_get_data(picture) + kBandY * cairo_image_surface_get_stride(picture);
        // An ARGB32 pixel is one native 32-bit word with alpha in the top byte, so the mask leaves
        // 0xRRGGBB.
        band = reinterpret_cast<const uint32_t*>(row)[kBandX] & 0xFFFFFF;
    }
    // The shared image is released whether or not a band was read.
    ui::ReleaseSharedImage(picture);
    return band;
}

}  // namespace

ui::ColorSubstitutes SkinAccentSubstitutes(CAppConfig& config, int skin) {
    if (skin == kLayoutSkin) return {};
    const std::optional<ui::Color> from = BandColor(config, kLayoutSkin);
    const std::optional<ui::Color> to = BandColor(config, skin);
    if (!from || !to || *from == *to) return {};
    const Hsv a = ToHsv(*from);
    const Hsv b = ToHsv(*to);
    ui::ColorSubstitutes substitutes;
    for (ui::Color accent : kAccents) {
        Hsv moved = ToHsv(accent);
        // For example, bands at hues 220 and 340 move an accent at 217 to 337. Adding 360 before
        // fmod keeps a negative shift in range.
        moved.h = std::fmod(moved.h + b.h - a.h + 360, 360);
        // Saturation and value scale by the ratio of the two bands, capped at 1. A grey or black
        // default band gives the skin band's own values instead.
        moved.s = a.s > 0 ? std::min(1.0, moved.s * b.s / a.s) : b.s;
        moved.v = a.v > 0 ? std::min(1.0, moved.v * b.v / a.v) : b.v;
        substitutes[accent] = FromHsv(moved);
    }
    return substitutes;
}

void ApplySkinAccent(ui::CPaintManagerUI& paintManager, CAppConfig& config, int skin) {
    paintManager.SetColorSubstitutes(SkinAccentSubstitutes(config, skin));
}
