// Text measured and drawn by the documents' fonts, also words too long for Pango's
// positions (a line shown as its escaped text can be one such word).
#include "platform/html/FontSet.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <string>

namespace {

class FontSetTest : public ::testing::Test {
protected:
    void SetUp() override {
        font_ = fonts_.create("WenQuanYi Micro Hei", 16, 400, litehtml::fontStyleNormal, 0, nullptr);
    }
    void TearDown() override { fonts_.release(font_); }

    html::FontSet fonts_{"WenQuanYi Micro Hei"};
    litehtml::uint_ptr font_ = 0;
};

TEST_F(FontSetTest, AWordOfAnyLengthMeasuresAsManyTimesItsParts) {
    const std::string part(1000, 'x');
    const double partWidth = fonts_.textWidth(part.c_str(), font_);
    ASSERT_GT(partWidth, 1000);
    for (int parts : {1, 40, 400}) {
        std::string word;
        for (int i = 0; i < parts; ++i) word += part;
        EXPECT_NEAR(fonts_.textWidth(word.c_str(), font_), parts * partWidth, parts * 2.0) << parts;
    }
}

// Ink by column band: the end of a word 3 million pixels long drawn into view.
TEST_F(FontSetTest, TheEndOfAVeryLongWordIsDrawnWhereItEnds) {
    std::string word;
    for (int i = 0; i < 400; ++i) word += std::string(1000, 'x');
    const int width = fonts_.textWidth(word.c_str(), font_);
    ASSERT_GT(width, 2500000);
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 200, 30);
    cairo_t* cr = cairo_create(surface);
    fonts_.drawText(cr, word.c_str(), font_, litehtml::web_color(0, 0, 0),
                    litehtml::position(100 - width, 0, width, 24));
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    auto inkIn = [&](int from, int to) {
        const unsigned char* data = cairo_image_surface_get_data(surface);
        const int stride = cairo_image_surface_get_stride(surface);
        int ink = 0;
        for (int y = 0; y < 30; ++y)
            for (int x = from; x < to; ++x) ink += data[y * stride + x * 4 + 3] > 128;
        return ink;
    };
    for (int band = 0; band < 90; band += 10) EXPECT_GT(inkIn(band, band + 10), 0) << "columns from " << band;
    EXPECT_EQ(inkIn(102, 200), 0);
    cairo_surface_destroy(surface);
}

}  // namespace
