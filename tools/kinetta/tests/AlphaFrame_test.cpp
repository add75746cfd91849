// An effect's frames carry the colour on the left and the mask on the right:
// pictures split and joined come back as they were, and an effect written
// with GStreamer reads back with its colour where the mask is opaque and
// clear where it is clear.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "AlphaFrame.h"
#include "EffectVideo.h"
#include "platform/picture/tests/SurfacePixel.h"

namespace kinetta {
namespace {

using picturetest::PixelAt;

// Shift 24 gives alpha, 16 red, 8 green and 0 blue of a native ARGB32 pixel, so 0xFF123456 at
// shift 16 gives 0x12.
int Channel(uint32_t pixel, int shift) { return static_cast<int>((pixel >> shift) & 0xFF); }

TEST(AlphaFrame, PicturesSplitAndJoinedComeBackAsTheyWere) {
    // No channel exceeds its alpha, so each value is a valid premultiplied pixel: opaque, half,
    // quarter and fully clear.
    const uint32_t cases[] = {0xFFFF0000, 0xFF00FF00, 0x80000080, 0x00000000, 0xFF123456, 0x40202020};
    cairo_surface_t* picture = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 6, 1);
    // Cairo needs a flush before its pixel data is written directly and mark_dirty afterwards.
    cairo_surface_flush(picture);
    auto* row = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(picture));
    for (int i = 0; i < 6; ++i) row[i] = cases[i];
    cairo_surface_mark_dirty(picture);
    const std::vector<uint8_t> frame = SplitHalves(picture);
    // Colour and mask side by side double the width: 6 pixels become 12 frame pixels of 4 bytes,
    // which is 48 bytes.
    ASSERT_EQ(frame.size(), 12u * 4);
    // Byte 24 starts the right half, and the first case is opaque, so its mask pixel carries 0xFF.
    EXPECT_EQ(frame[6 * 4 + 1], 0xFF) << "the mask lies on the right half";
    // The arguments are the frame's full width of 12, its height of 1 and its row stride of 48
    // bytes.
    cairo_surface_t* joined = JoinHalves(frame.data(), 12, 1, 12 * 4);
    ASSERT_NE(joined, nullptr);
    for (int i = 0; i < 6; ++i)
        for (int shift : {24, 16, 8, 0})
            EXPECT_NEAR(Channel(PixelAt(joined, i, 0), shift), Channel(cases[i], shift), 1) << i;
    cairo_surface_destroy(joined);
    cairo_surface_destroy(picture);
    // A frame one pixel wide cannot be split into halves, so null is expected.
    EXPECT_EQ(JoinHalves(frame.data(), 1, 1, 4), nullptr);
}

TEST(EffectVideo, AnEffectReadsBackWithItsColourWhereTheMaskIsOpaque) {
    char folder[] = "/tmp/kinetta_test.XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    const std::string path = std::string(folder) + "/effect.mp4";
    // An orange disc in the middle of a clear square.
    std::vector<cairo_surface_t*> pictures;
    // A new ARGB32 surface starts fully clear, so only the disc of radius 20 is painted, and
    // corner (2,2) stays far outside it.
    for (int i = 0; i < 5; ++i) {
        cairo_surface_t* picture = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 64, 64);
        cairo_t* cr = cairo_create(picture);
        cairo_set_source_rgb(cr, 1.0, 0.5, 0.0);
        cairo_arc(cr, 32, 32, 20, 0, 2 * M_PI);
        cairo_fill(cr);
        cairo_destroy(cr);
        pictures.push_back(picture);
    }
    ASSERT_EQ(WriteEffect(path, pictures, 25), "");
    for (cairo_surface_t* picture : pictures) cairo_surface_destroy(picture);
    int frames = 0;
    const std::string error = ReadEffect(path, false, [&](cairo_surface_t* picture) {
        ++frames;
        // The frame is 128 wide, and the picture comes back at half of that.
        EXPECT_EQ(cairo_image_surface_get_width(picture), 64);
        const uint32_t middle = PixelAt(picture, 32, 32);
        // Orange (1, 0.5, 0) is about 255, 128, 0, and the margin of 12 absorbs lossy H.264
        // coding.
        EXPECT_GE(Channel(middle, 24), 250);
        EXPECT_NEAR(Channel(middle, 16), 255, 12);
        EXPECT_NEAR(Channel(middle, 8), 128, 12);
        EXPECT_NEAR(Channel(middle, 0), 0, 12);
        EXPECT_LE(Channel(PixelAt(picture, 2, 2), 24), 6) << "the corner is clear";
        cairo_surface_destroy(picture);
    });
    EXPECT_EQ(error, "");
    EXPECT_EQ(frames, 5);
    const std::string broken = std::string(folder) + "/broken.mp4";
    // 3000 random bytes are not a valid mp4, so ReadEffect must report an error rather than an
    // empty text.
    ASSERT_EQ(std::system(("head -c 3000 /dev/urandom > " + broken).c_str()), 0);
    EXPECT_NE(ReadEffect(broken, false, [](cairo_surface_t* picture) { cairo_surface_destroy(picture); }), "");
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace kinetta
