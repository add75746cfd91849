/*
 * Feeds raw file bytes to html::decodeImage and checks the cairo surface it returns. The GIF case
 * checks the first frame's size and one transparent and one opaque pixel, and the PNG case checks
 * its width. Bytes that are no picture, or a real GIF cut short, must give an empty result.
 */
#include "platform/html/ImageDecoder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <sstream>

namespace {

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Reads one ARGB32 pixel as a native 32-bit word, which cairo lays out as 0xAARRGGBB with
// premultiplied colour. So a fully transparent pixel reads 0, and opaque yellow reads 0xFFFFC800.
uint32_t pixelAt(cairo_surface_t* surface, int x, int y) {
    uint32_t pixel;
    std::memcpy(&pixel, cairo_image_surface_get_data(surface) + y * cairo_image_surface_get_stride(surface) + x * 4, 4);
    return pixel;
}

TEST(ImageDecoder, GifFirstFrameKeepsItsTransparency) {
    auto picture = html::decodeImage(readFile(std::string(TEST_DATA_DIR) + "/smile.gif"));
    ASSERT_TRUE(picture);
    EXPECT_EQ(cairo_image_surface_get_width(picture.get()), 16);
    EXPECT_EQ(cairo_image_surface_get_height(picture.get()), 16);
    EXPECT_EQ(pixelAt(picture.get(), 0, 0), 0u) << "the corner is transparent";
    EXPECT_EQ(pixelAt(picture.get(), 8, 3), 0xFFFFC800u) << "the face is opaque yellow";
}

TEST(ImageDecoder, PngThroughStb) {
    auto png = readFile(std::string(TEST_DATA_DIR) + "/chat_lines.png");
    auto picture = html::decodeImage(png);
    ASSERT_TRUE(picture);
    EXPECT_EQ(cairo_image_surface_get_width(picture.get()), 360);
}

TEST(ImageDecoder, RejectsWhatIsNoPicture) {
    const std::string cases[] = {"", "GIF8", "GIF89a\x10\x00\x10\x00", "not a picture at all", std::string(64, '\0')};
    for (const auto& bytes : cases) EXPECT_FALSE(html::decodeImage(bytes)) << bytes.size();
    // The start of a real GIF, cut after 40 bytes, so its opening bytes are genuine while the rest
    // of the file is gone; this must still be refused.
    std::string truncated = readFile(std::string(TEST_DATA_DIR) + "/smile.gif").substr(0, 40);
    EXPECT_FALSE(html::decodeImage(truncated));
}

}  // namespace
