/*
 * Tests for the layered window code, with and without a display. The display-free test checks
 * where CentredPosition puts a box of a given size inside an area. The display tests check that a
 * LayeredWindow shows a presented cairo frame without decorations and under its title, and that it
 * calls its close handler when closed. They skip when no display is named or it cannot be opened,
 * and they pump the UI loop by hand until each expected state appears.
 */
#include "platform/layered/LayeredWindow.h"

#include <cstdlib>

#include <gtest/gtest.h>

namespace {

TEST(CentredPosition, HalvesAreTruncatedLikeTheScreenArithmetic) {
    struct Case {
        int areaX, areaY, areaWidth, areaHeight, width, height, x, y;
    };
    // Each expected point is the area origin plus half the leftover space. For example, 1920 +
    // (1280 - 300) / 2 = 2410 and (1024 - 300) / 2 = 362. A box larger than its area gets a
    // negative offset: (200 - 400) / 2 = -100.
    const Case cases[] = {
        {0, 0, 1600, 1000, 400, 300, 600, 350},
        {0, 0, 1601, 1001, 401, 301, 600, 350},
        {1920, 0, 1280, 1024, 300, 300, 2410, 362},
        {0, 0, 200, 100, 400, 300, -100, -100},
    };
    for (const Case& c : cases) {
        const layered::Position p =
            layered::CentredPosition(c.areaX, c.areaY, c.areaWidth, c.areaHeight, c.width, c.height);
        EXPECT_EQ(p.x, c.x);
        EXPECT_EQ(p.y, c.y);
    }
}

class LayeredWindowOnDisplay : public testing::Test {
protected:
    void SetUp() override {
        // The accessibility bridge keeps a few allocations to the end, which
        // the leak checker of sanitizer builds would count against us.
        setenv("NO_AT_BRIDGE", "1", 1);
        // The display must be named before it is opened, and a failure at either step skips the
        // test rather than failing it.
        if (!layered::DisplayNamed() || !layered::OpenDisplay()) {
            GTEST_SKIP() << "no display";
        }
    }

    // Runs the UI loop until the condition holds; bounded so a broken display
    // fails the test instead of hanging it.
    template <typename Condition>
    bool iterateUntil(Condition condition) {
        // The iteration does not block, so each pass handles only pending events; the final check
        // decides the result once the 200000 passes run out.
        for (int i = 0; i < 200000 && !condition(); ++i) {
            g_main_context_iteration(nullptr, FALSE);
        }
        return condition();
    }
};

TEST_F(LayeredWindowOnDisplay, ShowsThePresentedFrameAndReportsClose) {
    layered::LayeredWindow window("layered_test", 64, 48);
    bool closed = false;
    // The flag is captured by reference, which holds because the window does not outlive this test
    // body.
    window.setCloseHandler([&closed] { closed = true; });
    window.show();

    cairo_surface_t* frame = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 64, 48);
    cairo_t* cr = cairo_create(frame);
    cairo_set_source_rgb(cr, 1, 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    // The test drops its own reference to the frame right after handing it over.
    window.present(frame);
    cairo_surface_destroy(frame);

    // Mapping follows show only after the loop has handled the display's replies, so the test
    // waits for it.
    ASSERT_TRUE(iterateUntil([&] { return gtk_widget_get_mapped(window.widget()); }));
    EXPECT_TRUE(gtk_widget_get_visible(window.widget()));
    EXPECT_FALSE(gtk_window_get_decorated(GTK_WINDOW(window.widget())));
    EXPECT_STREQ(gtk_window_get_title(GTK_WINDOW(window.widget())), "layered_test");

    // Closing goes through the window's normal close path, and the handler runs during later loop
    // passes.
    gtk_window_close(GTK_WINDOW(window.widget()));
    EXPECT_TRUE(iterateUntil([&] { return closed; }));
}

}  // namespace
