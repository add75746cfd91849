// Which frames count as empty: those are not shown.
#include "platform/layered/OverlayWindow.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

// The cases show that only the alpha byte decides. A colour with alpha 0 (0x00FFFFFF) counts as
// empty, while the faintest alpha, 0x01, counts as drawn. An RGB24 surface counts as empty even
// when it is fully set.
TEST(HasDrawnPixels, OnlyFullyTransparentOrUnusableFramesAreEmpty) {
    struct Case {
        const char* name;
        cairo_format_t format;
        int width;
        int height;
        // When markX is -1, the surface stays as created, so the cases rely on a new image surface
        // being all zero.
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
            // cairo requires a flush before touching image data directly and mark_dirty
            // afterwards, so its own caches stay consistent.
            cairo_surface_flush(frame);
            // The row start comes from the stride, not from width times four, because rows may be
            // padded. The pixel is then written as one native 32-bit ARGB word with alpha in the
            // top byte.
            unsigned char* row = cairo_image_surface_get_data(frame) + c.markY * cairo_image_surface_get_stride(frame);
            reinterpret_cast<std::uint32_t*>(row)[c.markX] = c.mark;
            cairo_surface_mark_dirty(frame);
        }
        EXPECT_EQ(layered::HasDrawnPixels(frame), c.drawn);
        cairo_surface_destroy(frame);
    }
    // A null surface is treated as empty instead of being dereferenced.
    EXPECT_FALSE(layered::HasDrawnPixels(nullptr));
}

}  // namespace

namespace {

// GDK's own cut of a surface is the yardstick; ours builds the same region.
TEST(DrawnRegion, CutsWhereGdkCutsAtHalfOpacity) {
    struct Case {
        const char* name;
        void (*draw)(cairo_t*);
    };
    // Each case draws on a fresh, fully transparent 200x100 ARGB32 surface, so only what the case
    // draws can enter either region.
    const Case cases[] = {
        {"nothing", [](cairo_t*) {}},
        {"ring",
         [](cairo_t* cr) {
             // A 12-wide stroke centred 6 pixels in covers a band from 0 to 12 on every edge,
             // which leaves a hollow middle.
             cairo_set_line_width(cr, 12);
             cairo_rectangle(cr, 6, 6, 188, 88);
             cairo_stroke(cr);
         }},
        {"soft discs",
         [](cairo_t* cr) {
             for (int i = 0; i < 3; ++i) {
                 // Each disc is opaque within radius 10 and fades to clear at radius 40. Its
                 // centres sit at x = 40, 100 and 160, so neighbouring fades overlap (60 < 80) and
                 // many pixels sit near the threshold.
                 cairo_pattern_t* disc = cairo_pattern_create_radial(40 + 60 * i, 50, 10, 40 + 60 * i, 50, 40);
                 cairo_pattern_add_color_stop_rgba(disc, 0, 1, 0, 0, 1);
                 cairo_pattern_add_color_stop_rgba(disc, 1, 1, 0, 0, 0);
                 cairo_set_source(cr, disc);
                 cairo_paint(cr);
                 cairo_pattern_destroy(disc);
             }
         }},
        {"alpha ramp across the half",
         [](cairo_t* cr) {
             // Alpha rises from 0 at x = 0 to 1 at x = 200, so the half-opacity edge falls near x
             // = 100 and tests exactly where the cut lands.
             cairo_pattern_t* ramp = cairo_pattern_create_linear(0, 0, 200, 0);
             cairo_pattern_add_color_stop_rgba(ramp, 0, 0, 0, 1, 0);
             cairo_pattern_add_color_stop_rgba(ramp, 1, 0, 0, 1, 1);
             cairo_set_source(cr, ramp);
             cairo_paint(cr);
             cairo_pattern_destroy(ramp);
         }},
        {"full", [](cairo_t* cr) { cairo_paint(cr); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cairo_surface_t* frame = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 200, 100);
        cairo_t* cr = cairo_create(frame);
        c.draw(cr);
        cairo_destroy(cr);
        // Both calls return new regions that the caller owns, and both are destroyed below.
        cairo_region_t* ours = layered::DrawnRegion(frame);
        cairo_region_t* gdks = gdk_cairo_region_create_from_surface(frame);
        // On a mismatch, the rectangle counts show how far apart the two cuts are.
        EXPECT_TRUE(cairo_region_equal(ours, gdks))
            << cairo_region_num_rectangles(ours) << " against " << cairo_region_num_rectangles(gdks) << " rectangles";
        cairo_region_destroy(ours);
        cairo_region_destroy(gdks);
        cairo_surface_destroy(frame);
    }
    // Even for null, a region comes back and must still be destroyed.
    cairo_region_t* none = layered::DrawnRegion(nullptr);
    EXPECT_TRUE(cairo_region_is_empty(none));
    cairo_region_destroy(none);
}

}  // namespace
