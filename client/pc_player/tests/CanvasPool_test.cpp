/*
 * Tests how CanvasPool hands out canvases and takes them back. A reused canvas comes back cleared,
 * canvases of different sizes stay apart, the last canvas released is the first reused, and sizes
 * without pixels are refused.
 */
#include "CanvasPool.h"

#include <gtest/gtest.h>

#include "TestMovies.h"

namespace SvgaLib {
namespace {

// Fills the whole canvas with opaque white, so a later all-zero pixel can only come from clearing
// on reuse.
void paintOpaque(cairo_surface_t* canvas) {
    cairo_t* cr = cairo_create(canvas);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_destroy(cr);
}

TEST(CanvasPool, ReusedCanvasComesBackTransparentLikeANewOne) {
    CanvasPool pool;
    cairo_surface_t* fresh = pool.acquireCanvas(4, 3);
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(test::PixelAt(fresh, 2, 1), 0u);
    paintOpaque(fresh);
    pool.releaseCanvas(fresh);

    cairo_surface_t* reused = pool.acquireCanvas(4, 3);
    // The same pointer shows the pool returned the released canvas rather than making a new one,
    // so the zero pixels checked below prove it was cleared.
    EXPECT_EQ(reused, fresh);
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 4; ++x) {
            EXPECT_EQ(test::PixelAt(reused, x, y), 0u);
        }
    }
    pool.releaseCanvas(reused);
}

TEST(CanvasPool, SizesNeverMix) {
    CanvasPool pool;
    cairo_surface_t* small = pool.acquireCanvas(2, 2);
    pool.releaseCanvas(small);
    cairo_surface_t* wide = pool.acquireCanvas(3, 2);
    EXPECT_NE(wide, small);
    EXPECT_EQ(cairo_image_surface_get_width(wide), 3);
    // The 2 by 2 canvas is still idle, so the 3 by 2 request did not take it.
    EXPECT_EQ(pool.idleCount(2, 2), 1u);
    pool.releaseCanvas(wide);
    EXPECT_EQ(pool.idleCount(3, 2), 1u);
}

TEST(CanvasPool, LastReturnedIsFirstReused) {
    CanvasPool pool;
    cairo_surface_t* first = pool.acquireCanvas(2, 2);
    cairo_surface_t* second = pool.acquireCanvas(2, 2);
    pool.releaseCanvas(first);
    pool.releaseCanvas(second);
    EXPECT_EQ(pool.acquireCanvas(2, 2), second);
    pool.releaseCanvas(second);
}

TEST(CanvasPool, RefusesSizesWithoutPixels) {
    CanvasPool pool;
    EXPECT_EQ(pool.acquireCanvas(0, 5), nullptr);
    EXPECT_EQ(pool.acquireCanvas(5, -1), nullptr);
}

}  // namespace
}  // namespace SvgaLib
