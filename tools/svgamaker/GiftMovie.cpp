/*
 * Makes a gift's movie from the gift's name. GiftPicture picks the picture and MotionOf picks one
 * of five motions. The motion's function draws its pictures once as PNG images. It then gives each
 * sprite an alpha and a transform for each of 48 frames at 24 fps, on a kGiftMovieSize square. In
 * every motion, t runs from 0 on the first frame to 1 on the last.
 */
#include "GiftMovie.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "GiftArt.h"
#include "Pictures.h"

namespace svgamaker {
namespace {

constexpr int kFps = 24;
constexpr int kFrames = 48;
constexpr float kSize = kGiftMovieSize;
constexpr float kPi = static_cast<float>(M_PI);

struct MotionWord {
    std::string_view word;
    GiftMotion motion;
};

// Searched in order and the first word found in the name wins, so a name holding two listed words
// takes the earlier word's motion.
constexpr MotionWord kMotions[] = {
    {"跑车", GiftMotion::Across},   {"兰博基尼", GiftMotion::Across}, {"马车", GiftMotion::Across},
    {"游艇", GiftMotion::Across},   {"邮轮", GiftMotion::Across},     {"飞机", GiftMotion::Across},
    {"直升机", GiftMotion::Across}, {"火箭", GiftMotion::Rise},       {"城堡", GiftMotion::Rise},
    {"宫殿", GiftMotion::Rise},     {"豪宅", GiftMotion::Rise},       {"岛屿", GiftMotion::Rise},
    {"烟花", GiftMotion::Burst},    {"玫瑰", GiftMotion::Fall},
};

constexpr char32_t kSparkle = 0x2728;

// The picture (GiftArt.h) as a PNG image of `side` pixels square.
std::string EmojiImage(char32_t emoji, int side) {
    emojiart::Surface image = emojiart::NewSurface(side, side);
    cairo_t* cr = cairo_create(image.get());
    emojiart::DrawPicture(cr, emoji, 0, 0, side, side);
    cairo_destroy(cr);
    return emojiart::Png(image.get());
}

// Scaled by `scale` and turned by `degrees` about the image's middle, which
// goes to (x, y).
Transform Placed(float scale, float degrees, float x, float y, float imageSide) {
    const float radians = degrees * kPi / 180;
    const float a = scale * std::cos(radians), b = scale * std::sin(radians);
    const float half = imageSide / 2;
    // With scale 1, 0 degrees, side 180 and (x, y) = (90, 90), the shift is 0 and the image covers
    // 0 to 180 on both axes.
    return {a, b, -b, a, x - (a * half - b * half), y - (b * half + a * half)};
}

void Across(MovieBuilder& builder, char32_t emoji) {
    constexpr int side = 180;
    builder.addImage("gift", EmojiImage(emoji, side));
    auto& gift = builder.addSprite("gift");
    // From beyond the right edge to beyond the left one (the emoji face left), bobbing.
    for (int i = 0; i < kFrames; ++i) {
        const float t = static_cast<float>(i) / (kFrames - 1);
        // At t = 0 the middle lies half a side past the right edge, and at t = 1 half a side
        // before the left edge, so the picture enters and leaves fully off the canvas; 6 *
        // sin(6πt) bobs it 6 pixels three times.
        const float x = kSize + side / 2 - t * (kSize + side);
        AddFrame(gift, 1, Placed(1, 0, x, kSize / 2 + 6 * std::sin(t * 6 * kPi), side));
    }
}

void Rise(MovieBuilder& builder, char32_t emoji) {
    constexpr int side = 240;
    builder.addImage("gift", EmojiImage(emoji, side));
    builder.addImage("sparkle", EmojiImage(kSparkle, 48));
    auto& gift = builder.addSprite("gift");
    auto& sparkle = builder.addSprite("sparkle");
    for (int i = 0; i < kFrames; ++i) {
        const float t = static_cast<float>(i) / (kFrames - 1);
        // Up from below the bottom over the first two thirds, easing out.
        const float rise = std::min(1.0f, t * 1.5f);
        // Cubic ease-out: at rise 0.5, eased is already 0.875, so most of the climb happens early.
        const float eased = 1 - (1 - rise) * (1 - rise) * (1 - rise);
        AddFrame(gift, std::min(1.0f, t * 3),
                 Placed(1, 0, kSize / 2, kSize + side / 2 - eased * (kSize / 2 + side / 2), side));
        // The sparkle stays hidden until the gift has risen, then pulses 1.5 times in the last
        // third, with |glint| as its alpha.
        const float glint = rise >= 1 ? std::sin((t - 2.0f / 3) * 9 * kPi) : 0;
        AddFrame(sparkle, std::fabs(glint),
                 Placed(0.6f + 0.4f * std::fabs(glint), 20 * t, kSize * 0.72f, kSize * 0.3f, 48));
    }
}

void Burst(MovieBuilder& builder, char32_t emoji) {
    constexpr int side = 160;
    constexpr int sparks = 10;
    builder.addImage("gift", EmojiImage(emoji, side));
    builder.addImage("sparkle", EmojiImage(kSparkle, 48));
    auto& gift = builder.addSprite("gift");
    std::vector<svgaprotocol::SpriteEntity*> flying;
    for (int s = 0; s < sparks; ++s) flying.push_back(&builder.addSprite("sparkle"));
    for (int i = 0; i < kFrames; ++i) {
        const float t = static_cast<float>(i) / (kFrames - 1);
        // The gift grows from 0.4 to 0.8 while it fades out by the middle of the movie.
        AddFrame(gift, std::max(0.0f, 1 - 2 * t), Placed(0.4f + 0.4f * t, 0, kSize / 2, kSize / 2, side));
        for (int s = 0; s < sparks; ++s) {
            // Ten sparks, 36 degrees apart.
            const float angle = s * 2 * kPi / sparks;
            // The square root sends the sparks out fast, then slows them: reach is 40 at t = 0,
            // 115 at t = 0.25 and 190 at t = 1.
            const float reach = 40 + 150 * std::sqrt(t);
            AddFrame(*flying[static_cast<size_t>(s)], 1 - t * t,
                     Placed(1 - 0.5f * t, 90 * t, kSize / 2 + reach * std::cos(angle),
                            kSize / 2 + reach * std::sin(angle), 48));
        }
    }
}

void Fall(MovieBuilder& builder, char32_t emoji) {
    constexpr int side = 72;
    constexpr int roses = 7;
    builder.addImage("gift", EmojiImage(emoji, side));
    std::vector<svgaprotocol::SpriteEntity*> falling;
    for (int r = 0; r < roses; ++r) falling.push_back(&builder.addSprite("gift"));
    for (int i = 0; i < kFrames; ++i) {
        const float t = static_cast<float>(i) / (kFrames - 1);
        for (int r = 0; r < roses; ++r) {
            // Each starts a little later and lower down, swaying as it falls.
            const float start = 0.08f * r;
            // Each rose's fall runs from 0 at its start to 1 on the last frame; rose 6 starts at t
            // = 0.48.
            const float fall = std::max(0.0f, t - start) / (1 - start);
            // (r * 3) % 7 places the roses in columns 0, 3, 6, 2, 5, 1, 4, so neighbouring roses
            // do not fall side by side; columns span 40 to kSize - 40, plus a 14-pixel sway.
            const float x = 40 + (kSize - 80) * ((r * 3) % roses) / (roses - 1) + 14 * std::sin(fall * 4 * kPi + r);
            // y runs from one side above the top to one side below the bottom, so each rose enters
            // and leaves unseen.
            const float y = -side + fall * (kSize + 2 * side);
            // A rose stays hidden until its start.
            AddFrame(*falling[static_cast<size_t>(r)], fall > 0 ? 1 : 0,
                     Placed(1, 25 * std::sin(fall * 3 * kPi + r), x, y, side));
        }
    }
}

void Pop(MovieBuilder& builder, char32_t emoji) {
    constexpr int side = 220;
    builder.addImage("gift", EmojiImage(emoji, side));
    builder.addImage("sparkle", EmojiImage(kSparkle, 48));
    auto& gift = builder.addSprite("gift");
    auto& left = builder.addSprite("sparkle");
    auto& right = builder.addSprite("sparkle");
    for (int i = 0; i < kFrames; ++i) {
        const float t = static_cast<float>(i) / (kFrames - 1);
        // Grows past its size in the first quarter turning once, settles, then fades at the end.
        const float grow = std::min(1.0f, t * 4);
        // Both branches give 1.15 at t = 0.25, so the scale does not jump; after that it decays
        // toward 1.
        const float scale = grow < 1 ? 1.15f * grow : 1.0f + 0.15f * std::exp(-(t - 0.25f) * 10);
        // Alpha is 1 until t = 0.85, then falls linearly to 0 at t = 1.
        const float alpha = t < 0.85f ? 1 : (1 - t) / 0.15f;
        // The turn unwinds from 360 degrees to 0 as the gift grows.
        AddFrame(gift, alpha, Placed(scale, 360 * (1 - grow), kSize / 2, kSize / 2, side));
        // The two sparkles alternate: their alphas always sum to the gift's alpha, so one is
        // bright while the other is dim.
        const float glint = std::fabs(std::sin(t * 5 * kPi));
        AddFrame(left, alpha * glint, Placed(0.5f + 0.5f * glint, 0, kSize * 0.2f, kSize * 0.25f, 48));
        AddFrame(right, alpha * (1 - glint), Placed(1 - 0.5f * glint, 0, kSize * 0.8f, kSize * 0.7f, 48));
    }
}

}  // namespace

GiftMotion MotionOf(std::string_view name) {
    for (const MotionWord& motion : kMotions)
        if (name.find(motion.word) != std::string_view::npos) return motion.motion;
    // A name that holds none of the words pops.
    return GiftMotion::Pop;
}

MovieBuilder MakeGiftMovie(std::string_view name) {
    MovieBuilder builder(kSize, kSize, kFps, kFrames);
    const char32_t emoji = emojiart::GiftPicture(name);
    // The switch has a case for each GiftMotion value.
    switch (MotionOf(name)) {
        case GiftMotion::Across:
            Across(builder, emoji);
            break;
        case GiftMotion::Rise:
            Rise(builder, emoji);
            break;
        case GiftMotion::Burst:
            Burst(builder, emoji);
            break;
        case GiftMotion::Fall:
            Fall(builder, emoji);
            break;
        case GiftMotion::Pop:
            Pop(builder, emoji);
            break;
    }
    return builder;
}

}  // namespace svgamaker
