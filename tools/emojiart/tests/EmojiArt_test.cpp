// The emoji font draws in colour into the box it is given, every gift of the
// demo catalogue shows an emoji the font has or a drawn picture, and the GIFs
// keep the frames.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "EmojiFont.h"
#include "GiftArt.h"
#include "Pictures.h"
#include "platform/picture/GifImage.h"
#include "platform/picture/tests/SurfacePixel.h"

namespace emojiart {
namespace {

using picturetest::PixelAt;

// Paints the glyph into the 32-pixel box at (16,16) of a 64-pixel surface, then expects no ink
// outside the box and more than 100 red pixels among the 1024 inside it.
TEST(EmojiFont, DrawsTheEmojiInColourInsideItsBox) {
    Surface surface = NewSurface(64, 64);
    cairo_t* cr = cairo_create(surface.get());
    EmojiFont::get().draw(cr, 0x1F339, 16, 16, 32, 32);
    cairo_destroy(cr);
    int red = 0, outside = 0;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const uint32_t pixel = PixelAt(surface.get(), x, y);
            // The box is half-open: x and y run from 16 up to 47.
            const bool inside = x >= 16 && x < 48 && y >= 16 && y < 48;
            // The top byte of a pixel is its alpha, so even a faintly covered pixel outside the
            // box counts.
            if (!inside && (pixel >> 24) != 0) ++outside;
            // A red pixel is fully opaque with red above twice green: red 200 with green 90
            // counts, with green 110 it does not.
            if (inside && (pixel >> 24) == 255 && ((pixel >> 16) & 0xFF) > 2 * ((pixel >> 8) & 0xFF)) ++red;
        }
    EXPECT_EQ(outside, 0);
    EXPECT_GT(red, 100) << "a rose is mostly red";
}

// Each name must map to its expected code point, and the empty name also gets kGiftBox.
TEST(GiftArt, GiftsShowWhatTheirNamesSay) {
    const struct {
        const char* name;
        char32_t picture;
    } cases[] = {
        {"玫瑰", 0x1F339},      {"七彩红玫瑰", 0x1F339}, {"跑车", 0x1F3CE},     {"城堡", 0x1F3F0},
        {"掌声", 0x1F44F},      {"金色啤酒", 0x1F37A},   {"梦幻爱心", 0x2764},  {"守护之心", 0x1F496},
        {"直升机", 0x1F681},    {"飞机", 0x2708},        {"烟花", 0x1F386},     {"七彩香吻", 0x1F48B},
        {"神秘礼物", kGiftBox}, {"", kGiftBox},          {"七彩粽子", kZongzi}, {"至尊粽子", kZongzi},
    };
    for (const auto& c : cases) EXPECT_EQ(GiftPicture(c.name), c.picture) << c.name;
}

// No emoji is a zongzi (the rice ball is white with a black sheet): the
// drawn one is a parcel of green leaves with a band of many colours, inside
// its box.
TEST(GiftArt, AZongziIsDrawnMostlyGreenWithAColouredBand) {
    Surface surface = NewSurface(64, 64);
    cairo_t* cr = cairo_create(surface.get());
    DrawPicture(cr, GiftPicture("七彩粽子"), 16, 16, 32, 32);
    cairo_destroy(cr);
    int opaque = 0, green = 0, red = 0, blue = 0, outside = 0;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const uint32_t pixel = PixelAt(surface.get(), x, y);
            const bool inside = x >= 16 && x < 48 && y >= 16 && y < 48;
            if (!inside && (pixel >> 24) != 0) ++outside;
            // Partly covered edge pixels are left out of every count, opaque included.
            if ((pixel >> 24) != 255) continue;
            const int r = (pixel >> 16) & 0xFF, g = (pixel >> 8) & 0xFF, b = pixel & 0xFF;
            ++opaque;
            // Each test adds 0 or 1. A leaf pixel needs green more than 40 above both red and
            // blue.
            green += g > r + 40 && g > b + 40;
            red += r > g + 80 && r > b + 80;
            blue += b > r + 80 && b > g + 40;
        }
    EXPECT_EQ(outside, 0);
    // 32 * 32 / 3 is 341 in integer arithmetic.
    EXPECT_GT(opaque, 32 * 32 / 3) << "the parcel fills much of its box";
    EXPECT_GT(green, opaque * 6 / 10) << "the leaves are green";
    EXPECT_GT(red, 0) << "the band has red";
    EXPECT_GT(blue, 0) << "the band has blue";
}

TEST(GiftArt, EveryGiftOfTheCatalogueHasAPictureAndMostAreNotBoxes) {
    // If the file cannot be opened, the text is empty, the loop never runs and the gift count
    // check fails.
    std::ifstream in(CORVINA_GIFT_CATALOGUE);
    std::stringstream text;
    text << in.rdbuf();
    const std::string catalogue = text.str();
    const std::string key = "nGiftName=\"";
    int gifts = 0, boxes = 0;
    std::set<char32_t> kinds;
    // Searching again from at + 1 moves past the key just found, so each occurrence is visited
    // once.
    for (size_t at = catalogue.find(key); at != std::string::npos; at = catalogue.find(key, at + 1)) {
        const size_t start = at + key.size();
        // The name runs to the next quote. Without one, substr takes the rest of the text.
        const std::string name = catalogue.substr(start, catalogue.find('"', start) - start);
        const char32_t picture = GiftPicture(name);
        EXPECT_TRUE(picture == kZongzi || EmojiFont::get().has(picture)) << name;
        ++gifts;
        // No gift may fall back to the box, and at least 80 distinct pictures must appear.
        boxes += picture == kGiftBox;
        kinds.insert(picture);
    }
    EXPECT_GT(gifts, 300);
    EXPECT_EQ(boxes, 0);
    EXPECT_GE(kinds.size(), 80u) << "the gift panel's buttons can be told apart";
}

// Frame i paints only the 5-pixel column starting at x = i * 5. After the GIF round trip, that
// column's middle must be opaque and the next column's middle clear.
TEST(Pictures, TheGifKeepsEveryFrameAndItsClearPixels) {
    std::vector<Surface> frames;
    for (int i = 0; i < 3; ++i) {
        Surface frame = NewSurface(20, 10);
        cairo_t* cr = cairo_create(frame.get());
        cairo_set_source_rgb(cr, 0.2 * i, 0.5, 1.0);
        cairo_rectangle(cr, i * 5, 0, 5, 10);
        cairo_fill(cr);
        cairo_destroy(cr);
        frames.push_back(std::move(frame));
    }
    const auto gif = picture::GifImage::decode(Gif(frames, 10));
    ASSERT_NE(gif, nullptr);
    ASSERT_EQ(gif->frameCount(), 3);
    EXPECT_EQ(gif->width(), 20);
    for (int i = 0; i < 3; ++i) {
        cairo_surface_t* frame = gif->frame(i);
        EXPECT_EQ(PixelAt(frame, i * 5 + 2, 5) >> 24, 255u) << i;
        EXPECT_EQ(PixelAt(frame, (i * 5 + 7) % 20, 5) >> 24, 0u) << i;
        // Blue is drawn at full strength, and the 8 levels of slack allow for the GIF palette.
        EXPECT_NEAR(PixelAt(frame, i * 5 + 2, 5) & 0xFF, 255, 8) << i;
    }
}

}  // namespace
}  // namespace emojiart
