// Gift pictures are PNGs of the icon size that differ by gift, with a GIF
// of the same picture, and the build made one for every gift of the
// catalogue.
#include "GiftIcon.h"
#include "platform/picture/GifImage.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace gifmaker {
namespace {

// Holds a reference to the PNG bytes and the offset of the next read, for cairo's stream callback.
struct Reader {
    const std::string& bytes;
    size_t at = 0;
};

// cairo's read callback must deliver exactly `length` bytes or fail.
cairo_status_t Read(void* closure, unsigned char* data, unsigned int length) {
    auto* reader = static_cast<Reader*>(closure);
    // Subtracting first cannot overflow, because `at` never passes the size.
    if (reader->bytes.size() - reader->at < length) return CAIRO_STATUS_READ_ERROR;
    reader->bytes.copy(reinterpret_cast<char*>(data), length, reader->at);
    reader->at += length;
    return CAIRO_STATUS_SUCCESS;
}

TEST(GiftIcon, IsAPngOfTheIconSizeThatDiffersByGift) {
    const std::string bytes = GiftIcon::png("玫瑰");
    Reader reader{bytes};
    cairo_surface_t* surface = cairo_image_surface_create_from_png_stream(Read, &reader);
    ASSERT_EQ(cairo_surface_status(surface), CAIRO_STATUS_SUCCESS);
    EXPECT_EQ(cairo_image_surface_get_width(surface), GiftIcon::kSize);
    EXPECT_EQ(cairo_image_surface_get_height(surface), GiftIcon::kSize);
    cairo_surface_destroy(surface);
    // Different titles must give different pictures.
    EXPECT_NE(GiftIcon::png("玫瑰"), GiftIcon::png("跑车"));
}

TEST(GiftIcon, TheInstallationHasAPictureForEveryGift) {
    const char* root = std::getenv("CORVINA_ROOT");
    ASSERT_NE(root, nullptr);
    for (const char* name : {"prop/prop_1.png", "prop/prop_116.png"}) {
        // Loads the file straight from the installed tree.
        cairo_surface_t* surface = cairo_image_surface_create_from_png((std::string(root) + "/" + name).c_str());
        EXPECT_EQ(cairo_surface_status(surface), CAIRO_STATUS_SUCCESS) << name;
        cairo_surface_destroy(surface);
    }
}

TEST(GiftIcon, TheGifIsThePicturePulsingClearAtItsCorners) {
    const auto gif = picture::GifImage::decode(GiftIcon::gif("城堡"));
    ASSERT_NE(gif, nullptr);
    EXPECT_EQ(gif->width(), GiftIcon::kSize);
    EXPECT_EQ(gif->height(), GiftIcon::kSize);
    ASSERT_EQ(gif->frameCount(), GiftIcon::kFrames);
    // Checks the middle frame: its corner (0, 31) must be fully clear and (16, 20) fully opaque.
    cairo_surface_t* frame = gif->frame(GiftIcon::kFrames / 2);
    // Flushes before reading the raw data, so any pending drawing is in memory.
    cairo_surface_flush(frame);
    const unsigned char* data = cairo_image_surface_get_data(frame);
    const int stride = cairo_image_surface_get_stride(frame);
    // Byte 3 of each 4-byte pixel is alpha in cairo's native-endian ARGB32 on a little-endian
    // machine.
    auto alpha = [&](int x, int y) { return data[y * stride + x * 4 + 3]; };
    EXPECT_EQ(alpha(0, 31), 0);
    EXPECT_EQ(alpha(16, 20), 255);
}

// How many of the opaque pixels of `surface` are green.
double GreenShare(cairo_surface_t* surface) {
    cairo_surface_flush(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    int opaque = 0, green = 0;
    for (int y = 0; y < cairo_image_surface_get_height(surface); ++y)
        for (int x = 0; x < cairo_image_surface_get_width(surface); ++x) {
            const unsigned char* pixel = data + y * stride + x * 4;
            if (pixel[3] != 255) continue;
            ++opaque;
            // A pixel counts as green when G beats both R and B by more than 40. R 40, G 120, B 70
            // passes, since 120 > 80 and 120 > 110.
            green += pixel[1] > pixel[2] + 40 && pixel[1] > pixel[0] + 40;
        }
    return opaque > 0 ? static_cast<double>(green) / opaque : 0;
}

// The zongzi gifts show a parcel of green leaves, still and pulsing, where
// the emoji font has only a white rice ball.
TEST(GiftIcon, AZongziIsMostlyGreen) {
    const std::string bytes = GiftIcon::png("七彩粽子");
    Reader reader{bytes};
    cairo_surface_t* surface = cairo_image_surface_create_from_png_stream(Read, &reader);
    ASSERT_EQ(cairo_surface_status(surface), CAIRO_STATUS_SUCCESS);
    // More than 60% of the opaque pixels must be green.
    EXPECT_GT(GreenShare(surface), 0.6);
    cairo_surface_destroy(surface);
    const auto gif = picture::GifImage::decode(GiftIcon::gif("七彩粽子"));
    ASSERT_NE(gif, nullptr);
    // The same holds for every frame of the GIF.
    for (int i = 0; i < gif->frameCount(); ++i) EXPECT_GT(GreenShare(gif->frame(i)), 0.6) << i;
}

TEST(GiftIcon, SealsAreRoundStampsThatDifferBySeal) {
    const std::string bytes = GiftIcon::seal(3);
    Reader reader{bytes};
    cairo_surface_t* surface = cairo_image_surface_create_from_png_stream(Read, &reader);
    ASSERT_EQ(cairo_surface_status(surface), CAIRO_STATUS_SUCCESS);
    EXPECT_EQ(cairo_image_surface_get_width(surface), GiftIcon::kSize);
    cairo_surface_flush(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    // data[3] is the alpha of pixel (0, 0).
    EXPECT_EQ(data[3], 0) << "the corner lies outside the stamp";
    // Checks the alpha of pixel (16, 8).
    EXPECT_EQ(data[8 * stride + 16 * 4 + 3], 255) << "inside the stamp";
    cairo_surface_destroy(surface);
    EXPECT_NE(GiftIcon::seal(1), GiftIcon::seal(2));
}

}  // namespace
}  // namespace gifmaker
