// Whole frames from animated GIFs: composition, delays, drawing and damaged files.
#include "platform/picture/GifImage.h"

#include <gtest/gtest.h>

#include "platform/picture/GifWriter.h"
#include "platform/picture/tests/SurfacePixel.h"

namespace picture {
namespace {

// Colours are 0xRRGGBB; in kPalette, index 0 is red, 1 green, 2 blue and 3 white.
constexpr uint32_t kRed = 0xFF0000, kGreen = 0x00FF00, kBlue = 0x0000FF, kWhite = 0xFFFFFF;
const std::vector<uint32_t> kPalette{kRed, kGreen, kBlue, kWhite};

// One frame filled with a single palette index; the delay is in hundredths, and disposal uses the
// header's codes.
GifWriterFrame Solid(int left, int top, int width, int height, uint8_t index, int delayCs = 10, int disposal = 0) {
    GifWriterFrame frame;
    frame.left = left;
    frame.top = top;
    frame.width = width;
    frame.height = height;
    frame.pixels.assign(static_cast<size_t>(width * height), index);
    frame.delayCs = delayCs;
    frame.disposal = disposal;
    return frame;
}

using picturetest::PixelAt;

// PixelAt reads premultiplied ARGB, so a fully opaque pixel equals 0xFF in the top byte over the
// plain RGB.
uint32_t Opaque(uint32_t rgb) { return 0xFF000000u | rgb; }

// Delays are written in hundredths and read in milliseconds: 10 gives 100 and 100 gives 1000. The
// third frame has delay -1, so it has no control block and reports no delay. Frame indexes 3 and
// -1 fall outside the three frames.
TEST(GifImage, FramesCarryTheirSizeAndDelaysInMilliseconds) {
    GifWriterFrame noControl = Solid(0, 0, 4, 3, 2, -1);
    auto image = GifImage::decode(
        GifWriter::write(4, 3, kPalette, {Solid(0, 0, 4, 3, 0, 10), Solid(0, 0, 4, 3, 1, 100), noControl}));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width(), 4);
    EXPECT_EQ(image->height(), 3);
    ASSERT_EQ(image->frameCount(), 3);
    EXPECT_EQ(image->frameInfo(0)->delayMs, 100u);
    EXPECT_EQ(image->frameInfo(1)->delayMs, 1000u);
    EXPECT_TRUE(image->frameInfo(1)->hasDelay);
    EXPECT_FALSE(image->frameInfo(2)->hasDelay);
    EXPECT_EQ(PixelAt(image->frame(1), 3, 2), Opaque(kGreen));
    EXPECT_EQ(image->frame(3), nullptr);
    EXPECT_EQ(image->frame(-1), nullptr);
}

// The holed frame's pixel at (1,1) uses the transparent index 3, so frame 0's red shows through.
// Frame 2's green at (0,0) has disposal 2, so by frame 3 it is cleared to 0. Frame 3's green at
// (3,3) has disposal 3, so frame 4 shows the red beneath it again. (0,0) stays cleared in frame 4.
TEST(GifImage, FramesAreComposedWithDisposalAndTransparency) {
    GifWriterFrame holed = Solid(1, 1, 2, 2, 2, 10, 0);
    holed.pixels[0] = 3;
    holed.transparent = 3;
    std::vector<GifWriterFrame> frames{
        Solid(0, 0, 4, 4, 0),         // 0: red screen
        holed,                        // 1: blue square, its top-left pixel transparent
        Solid(0, 0, 1, 1, 1, 10, 2),  // 2: green corner, cleared afterwards
        Solid(3, 3, 1, 1, 1, 10, 3),  // 3: green far corner, undone afterwards
        Solid(3, 0, 1, 1, 3),         // 4: white top-right corner
    };
    auto image = GifImage::decode(GifWriter::write(4, 4, kPalette, frames));
    ASSERT_TRUE(image);
    ASSERT_EQ(image->frameCount(), 5);
    struct Case {
        int frame, x, y;
        uint32_t pixel;
    } cases[] = {
        {1, 1, 1, Opaque(kRed)},   {1, 2, 2, Opaque(kBlue)},
        {1, 0, 0, Opaque(kRed)},   {2, 0, 0, Opaque(kGreen)},
        {2, 2, 1, Opaque(kBlue)},  {3, 0, 0, 0u},
        {3, 3, 3, Opaque(kGreen)}, {4, 3, 3, Opaque(kRed)},
        {4, 3, 0, Opaque(kWhite)}, {4, 0, 0, 0u},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PixelAt(image->frame(c.frame), c.x, c.y), c.pixel) << c.frame << " " << c.x << "," << c.y;
}

// A 1x9 column with indexes 0,1,2,3,0,... is written in interlace pass order. Each row must land
// back at its own y and take its colour from the local table, where index 0 is white, not the
// global red.
TEST(GifImage, InterlacedRowsAndLocalColoursLandInPlace) {
    GifWriterFrame striped;
    striped.width = 1;
    striped.height = 9;
    for (int y = 0; y < 9; ++y) striped.pixels.push_back(static_cast<uint8_t>(y % 4));
    striped.interlace = true;
    striped.palette = {kWhite, kBlue, kGreen, kRed};
    auto image = GifImage::decode(GifWriter::write(1, 9, kPalette, {striped}));
    ASSERT_TRUE(image);
    for (int y = 0; y < 9; ++y) EXPECT_EQ(PixelAt(image->frame(0), 0, y), Opaque(striped.palette[y % 4])) << y;
}

// The 6x6 frame at (2,2) is cut to the 4x4 screen. (1,1) lies outside it and stays transparent.
// The second frame lies wholly off screen but still counts, and disposal 0 keeps the first frame's
// green. With a 0x0 screen, the size comes from the frame: left 1 + width 2 = 3 and top 0 + height
// 3 = 3.
TEST(GifImage, FramesOutsideTheScreenAreClippedAndAScreenlessFileTakesItsFrameSize) {
    auto clipped = GifImage::decode(GifWriter::write(4, 4, kPalette, {Solid(2, 2, 6, 6, 1), Solid(10, 10, 3, 3, 2)}));
    ASSERT_TRUE(clipped);
    ASSERT_EQ(clipped->frameCount(), 2);
    EXPECT_EQ(PixelAt(clipped->frame(0), 3, 3), Opaque(kGreen));
    EXPECT_EQ(PixelAt(clipped->frame(0), 1, 1), 0u);
    EXPECT_EQ(PixelAt(clipped->frame(1), 3, 3), Opaque(kGreen));

    auto screenless = GifImage::decode(GifWriter::write(0, 0, kPalette, {Solid(1, 0, 2, 3, 2)}));
    ASSERT_TRUE(screenless);
    EXPECT_EQ(screenless->width(), 3);
    EXPECT_EQ(screenless->height(), 3);
    EXPECT_EQ(PixelAt(screenless->frame(0), 2, 2), Opaque(kBlue));
}

TEST(GifImage, AFrameWithoutAnyColourTableIsTransparent) {
    std::string bytes = GifWriter::write(2, 2, {kRed, kGreen}, {Solid(0, 0, 2, 2, 1)});
    ASSERT_FALSE(bytes.empty());
    // Byte 10 is the screen descriptor's packed byte after the 6-byte signature and two 2-byte
    // sizes; clearing bit 7 drops the global table flag.
    bytes[10] = static_cast<char>(bytes[10] & 0x7F);
    // Removes the two-colour global table, 2 x 3 bytes, which starts right after the 13-byte
    // header and screen descriptor.
    bytes.erase(13, 6);
    auto image = GifImage::decode(bytes);
    ASSERT_TRUE(image);
    EXPECT_EQ(PixelAt(image->frame(0), 1, 1), 0u);
}

// With loop off, neither file has an application extension. two therefore begins with the same
// bytes as one, up to the end of the first frame. Every cut from there up to just before two's
// trailer must still give exactly one frame. Shorter cuts of one are rejected, except the last
// four bytes before firstEnd, which are left untested.
TEST(GifImage, AFileThatBreaksOffKeepsItsWholeFrames) {
    std::string one = GifWriter::write(4, 4, kPalette, {Solid(0, 0, 4, 4, 0)}, false);
    std::string two = GifWriter::write(4, 4, kPalette, {Solid(0, 0, 4, 4, 0), Solid(0, 0, 4, 4, 1)}, false);
    const size_t firstEnd = one.size() - 1;  // without the trailer
    for (size_t cut = firstEnd; cut < two.size() - 1; ++cut) {
        auto image = GifImage::decode(std::string_view(two).substr(0, cut));
        ASSERT_TRUE(image) << cut;
        EXPECT_EQ(image->frameCount(), 1) << cut;
    }
    for (size_t cut = 0; cut + 4 < firstEnd; ++cut)
        EXPECT_FALSE(GifImage::decode(std::string_view(one).substr(0, cut))) << cut;
}

TEST(GifImage, RejectsWhatIsNoGif) {
    std::string badCodeSize = GifWriter::write(2, 2, kPalette, {Solid(0, 0, 2, 2, 1)});
    // The 9-byte pattern is an image descriptor at (0,0) of size 2x2, with little-endian fields;
    // the explicit length keeps the embedded zero bytes.
    const size_t descriptor = badCodeSize.find(std::string("\x2C\0\0\0\0\x02\0\x02\0", 9));
    ASSERT_NE(descriptor, std::string::npos);
    // The byte after the descriptor's 9 bytes and its packed byte starts the image data. 13 is
    // above the 12-bit code limit of GIF LZW.
    badCodeSize[descriptor + 10] = 13;  // the frame's LZW code size
    const std::string cases[] = {
        "",
        "GIF8",
        "GIF89a\x10\x00\x10\x00",
        "not a picture at all",
        std::string(64, '\0'),
        GifWriter::write(4, 4, kPalette, {}),
        GifWriter::write(0, 0, kPalette, {}),
    };
    for (const std::string& bytes : cases) EXPECT_FALSE(GifImage::decode(bytes)) << bytes.size();
    auto image = GifImage::decode(badCodeSize);
    // A damaged code size may be rejected or decoded to something else, but never to the intended
    // green.
    EXPECT_FALSE(image && image->frameCount() > 0 && PixelAt(image->frame(0), 0, 0) == Opaque(kGreen));
}

// Each byte after the 13-byte header and screen descriptor is overwritten with 0, 0x7F and 0xFF in
// turn. Decoding may fail, but it must not crash or report more frames than were written.
TEST(GifImage, DamagedImageDataNeverCrashes) {
    std::string good = GifWriter::write(8, 8, kPalette, {Solid(0, 0, 8, 8, 1), Solid(2, 2, 4, 4, 2, 10, 2)});
    for (size_t at = 13; at < good.size(); ++at) {
        for (char value : {'\0', '\x7F', '\xFF'}) {
            std::string damaged = good;
            damaged[at] = value;
            auto image = GifImage::decode(damaged);
            if (image) {
                EXPECT_LE(image->frameCount(), 2);
            }
        }
    }
}

// An over-long side is rejected whether it comes from the screen or, with a 0x0 screen, from the
// frame. Frame counts are cut to kMaxFrames, or to decode's second argument when given. At the
// largest screen, frames stop once the pixel budget is spent; the product is taken in int64_t so
// side*side cannot overflow int.
TEST(GifImage, LimitsOnSideFramesAndPixels) {
    EXPECT_FALSE(GifImage::decode(GifWriter::write(GifLimits::kMaxSide + 1, 1, kPalette, {Solid(0, 0, 1, 1, 1)})));
    EXPECT_FALSE(GifImage::decode(GifWriter::write(0, 0, kPalette, {Solid(0, 0, GifLimits::kMaxSide + 1, 1, 1)})));

    std::vector<GifWriterFrame> many(GifLimits::kMaxFrames + 3, Solid(0, 0, 1, 1, 1));
    auto capped = GifImage::decode(GifWriter::write(1, 1, kPalette, many));
    ASSERT_TRUE(capped);
    EXPECT_EQ(capped->frameCount(), GifLimits::kMaxFrames);
    auto first = GifImage::decode(GifWriter::write(1, 1, kPalette, many), 1);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->frameCount(), 1);

    const int side = GifLimits::kMaxSide;
    std::vector<GifWriterFrame> large(6, Solid(0, 0, 1, 1, 1));
    auto big = GifImage::decode(GifWriter::write(side, side, kPalette, large));
    ASSERT_TRUE(big);
    EXPECT_EQ(big->frameCount(), GifLimits::kMaxPixels / (int64_t{side} * side));
}

TEST(GifImage, DrawsAFrameAtItsOwnSizeOrStretched) {
    auto image = GifImage::decode(GifWriter::write(2, 2, kPalette, {Solid(0, 0, 2, 2, 2)}));
    ASSERT_TRUE(image);
    // cairo image surfaces start out all zero, so untouched pixels read 0.
    cairo_surface_t* target = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 10, 10);
    cairo_t* cr = cairo_create(target);
    image->draw(cr, 0, 1, 1);
    image->drawStretched(cr, 0, 5, 5, 4, 4);
    image->draw(cr, 7, 0, 0);
    // The context is destroyed before reading; PixelAt also flushes the surface.
    cairo_destroy(cr);
    // The expected pixels put frame 0 at (1,1) at its own 2x2 size and, stretched, over 5..8.
    // Frame 7 does not exist.
    EXPECT_EQ(PixelAt(target, 1, 1), Opaque(kBlue));
    EXPECT_EQ(PixelAt(target, 2, 2), Opaque(kBlue));
    EXPECT_EQ(PixelAt(target, 3, 3), 0u);
    EXPECT_EQ(PixelAt(target, 5, 5), Opaque(kBlue));
    EXPECT_EQ(PixelAt(target, 8, 8), Opaque(kBlue));
    EXPECT_EQ(PixelAt(target, 9, 9), 0u);
    cairo_surface_destroy(target);
}

}  // namespace
}  // namespace picture
