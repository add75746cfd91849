// Which frames count as empty: those are not shown.
#include "platform/layered/OverlayWindow.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

TEST(HasDrawnPixels, OnlyFullyTransparentOrUnusableFramesAreEmpty)
{
    struct Case {
        const char* name;
        cairo_format_t format;
        int width;
        int height;
        int markX;  // -1: no pixel drawn
        int markY;
        std::uint32_t mark;
        bool drawn;
    };
    const Case cases[] = {
        {"transparent", CAIRO_FORMAT_ARGB32, 64, 32, -1, 0, 0, false},
        {"zero size", CAIRO_FORMAT_ARGB32, 0, 0, -1, 0, 0, false},
        {"faintest last pixel", CAIRO_FORMAT_ARGB32, 64, 32, 63, 31, 0x01010101, true},
        {"opaque first pixel", CAIRO_FORMAT_ARGB32, 64, 32, 0, 0, 0xFFFF0000, true},
        // 3 pixels of 4 bytes leave the row shorter than its stride.
        {"padded rows", CAIRO_FORMAT_ARGB32, 3, 5, 2, 4, 0x80000000, true},
        {"colour without alpha", CAIRO_FORMAT_ARGB32, 8, 8, 4, 4, 0x00FFFFFF, false},
        {"not ARGB32", CAIRO_FORMAT_RGB24, 8, 8, 0, 0, 0xFFFFFFFF, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cairo_surface_t* frame = cairo_image_surface_create(c.format, c.width, c.height);
        if (c.markX >= 0) {
            cairo_surface_flush(frame);
            unsigned char* row = cairo_image_surface_get_data(frame) + c.markY * cairo_image_surface_get_stride(frame);
            reinterpret_cast<std::uint32_t*>(row)[c.markX] = c.mark;
            cairo_surface_mark_dirty(frame);
        }
        EXPECT_EQ(layered::HasDrawnPixels(frame), c.drawn);
        cairo_surface_destroy(frame);
    }
    EXPECT_FALSE(layered::HasDrawnPixels(nullptr));
}

} // namespace
