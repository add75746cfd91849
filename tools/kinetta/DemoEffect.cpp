/*
 * Draws the applause effect one frame at a time with cairo. Each of the kFrames pictures is an
 * ARGB32 square in which the hands emoji and a ring of sparkle emoji are drawn into a group. The
 * group is painted with a fade factor, so everything fades together.
 */
#include "DemoEffect.h"

#include <algorithm>
#include <cmath>

#include "EmojiFont.h"

namespace kinetta {
namespace {

constexpr char32_t kSparkle = 0x2728;
constexpr int kSparkles = 8;

}  // namespace

std::vector<cairo_surface_t*> DemoEffect::draw() {
    const emojiart::EmojiFont& font = emojiart::EmojiFont::get();
    std::vector<cairo_surface_t*> pictures;
    for (int i = 0; i < kFrames; ++i) {
        // t runs from 0 to 1 inclusive: frame 0 gives 0 and frame 59 gives 1.
        const double t = static_cast<double>(i) / (kFrames - 1);
        cairo_surface_t* picture = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kSize, kSize);
        cairo_t* cr = cairo_create(picture);
        // The hands spring up over the first third, overshooting a little, and beat after that.
        const double rise = std::min(1.0, t * 3);
        // Before t = 1/3 the scale is rise*(1.25-0.25*rise): a rise of 0.5 gives 0.5625, and a
        // rise of 1 gives exactly 1, where the 6% beat around 1 takes over.
        const double spring = rise < 1 ? rise * (1.25 - 0.25 * rise) : 1 + 0.06 * std::sin((t - 1.0 / 3) * 28);
        // Fully opaque until t = 0.8, then falling linearly to 0 at t = 1.
        const double fade = t < 0.8 ? 1.0 : (1 - t) / 0.2;
        const double hands = 190 * spring;
        // Grouping lets the fade act on hands and sparkles as one layer, so overlapping emoji do
        // not darken each other.
        cairo_push_group(cr);
        font.draw(cr, kHands, (kSize - hands) / 2, (kSize - hands) / 2, hands, hands);
        // Sparkles fly out from behind the hands and shrink as they go.
        for (int s = 0; s < kSparkles; ++s) {
            const double angle = s * 2 * M_PI / kSparkles + 0.3;
            // The sparkles reach their full distance of 170 at t = 0.625, while their size shrinks
            // from 46 to 23.
            const double reach = 70 + 100 * std::min(1.0, t * 1.6);
            const double size = 46 * (1 - 0.5 * t);
            const double x = kSize / 2.0 + reach * std::cos(angle) - size / 2;
            const double y = kSize / 2.0 + reach * std::sin(angle) - size / 2;
            // At t = 1 a sparkle's far edge is at most 200+170+11.5 = 381.5, inside the 400
            // square.
            font.draw(cr, kSparkle, x, y, size, size);
        }
        cairo_pop_group_to_source(cr);
        cairo_paint_with_alpha(cr, fade);
        cairo_destroy(cr);
        pictures.push_back(picture);
    }
    return pictures;
}

}  // namespace kinetta
