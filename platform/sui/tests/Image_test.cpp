// Pictures: PNG decoding within the limits.
#include <gtest/gtest.h>

#include <zlib.h>

#include "TestPackage.h"
#include "platform/sui/Image.h"

namespace sui {
namespace {

std::string Chunk(const std::string& type, const std::string& data) {
    // Chunk writes the data length big-endian, then type and data, then a CRC-32 over type and
    // data from zlib's crc32, so each chunk passes the decoder's checksum.
    auto be = [](std::uint32_t v) { return std::string{char(v >> 24), char(v >> 16), char(v >> 8), char(v)}; };
    std::string body = type + data;
    return be(static_cast<std::uint32_t>(data.size())) + body +
           be(static_cast<std::uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(body.data()), body.size())));
}

// A PNG header declaring the size, with no pixels after it.
std::string HeaderOnly(std::uint32_t w, std::uint32_t h) {
    std::string ihdr{char(w >> 24),
                     char(w >> 16),
                     char(w >> 8),
                     char(w),
                     char(h >> 24),
                     char(h >> 16),
                     char(h >> 8),
                     char(h),
                     8,
                     6,
                     0,
                     0,
                     0};
    // The chunks are well formed, so the refusal has to come from the size checks or the missing
    // pixel data.
    return std::string("\x89PNG\r\n\x1a\n", 8) + Chunk("IHDR", ihdr) + Chunk("IEND", "");
}

TEST(Image, DecodesPngAsPremultipliedArgb) {
    // Half-alpha red: alpha reads 0x80 and, premultiplied, red drops from 0xFF to about 0x80,
    // allowing 1 for rounding.
    ImagePtr image = DecodePng(test::SolidPng(3, 2, 0x80FF0000), L"half red");
    ASSERT_TRUE(image);
    EXPECT_EQ(ImageSize(image), (CSize{3, 2}));
    auto* pixel = reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(image.get()));
    EXPECT_EQ(pixel[0] >> 24, 0x80u);
    EXPECT_NEAR(static_cast<int>((pixel[0] >> 16) & 0xFF), 0x80, 1);
}

TEST(Image, OversizedOrBrokenPicturesAreRefused) {
    struct Case {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"wider than the limit", HeaderOnly(kMaxSide + 1, 1)},
        {"too many pixels", HeaderOnly(60000, 60000)},
        {"header without pixels", HeaderOnly(4, 4)},
        {"not a PNG", "GIF89a"},
        {"empty", ""},
        {"truncated", test::SolidPng(40, 40, 0xFF00FF00).substr(0, 60)},
    };
    for (const auto& c : cases) EXPECT_EQ(DecodePng(c.bytes, L"case"), nullptr) << c.what;
}

}  // namespace
}  // namespace sui
