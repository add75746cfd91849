// Layered windows, offscreen: they show the pixels UpdateLayeredWindow gives
// them with their alpha, ask for WM_PAINT once per round of invalidations,
// and refuse what they cannot show.
#include <gtest/gtest.h>

#include <cstdint>

#include "platform/uikit/LayeredUpdate.h"
#include "platform/uikit/OffscreenSurface.h"
#include "platform/uikit/UIlib.h"
#include "platform/uikit/tests/TestWindow.h"

namespace ui {
namespace {

using uitest::PixelAt;

// Counts its paints; each paint presents a half-transparent red band over
// the left half, the right half left transparent.
class Layered : public uitest::TestWindow {
public:
    // A 40x10 window holding one green button; that green is what shows once the window paints
    // itself instead of presenting.
    Layered() : TestWindow(L"<Window size=\"40,10\"><Button name=\"btn\" bkcolor=\"#FF00FF00\"/></Window>") {}
    LRESULT HandleMessage(UINT uMsg, WPARAM wParam, LPARAM lParam) override {
        // Each WM_PAINT builds a fresh 40x10 image and presents it through UpdateLayeredWindow
        // before the normal handling runs.
        if (uMsg == WM_PAINT) {
            ++paints;
            cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 40, 10);
            // Raw pixel writes must sit between cairo_surface_flush and cairo_surface_mark_dirty,
            // or cairo may work from stale data.
            cairo_surface_flush(image);
            for (int y = 0; y < 10; ++y) {
                for (int x = 0; x < 20; ++x) {
                    auto* row = cairo_image_surface_get_data(image) + y * cairo_image_surface_get_stride(image);
                    // Premultiplied ARGB: alpha 0x80 with red 0x80 is full red at half opacity.
                    // Only columns 0 to 19 are written; the rest stay zero because a new image
                    // surface starts cleared.
                    reinterpret_cast<uint32_t*>(row)[x] = 0x80800000u;
                }
            }
            cairo_surface_mark_dirty(image);
            // Painting may invalidate again; that asks for no second paint.
            GetPaintManager().Invalidate();
            const Point at = ClientToScreen({0, 0});
            presented = UpdateLayeredWindow(*this, at, {40, 10}, image, {0, 0}, BLENDFUNCTION{}, ULW_ALPHA);
            cairo_surface_destroy(image);
        }
        return TestWindow::HandleMessage(uMsg, wParam, lParam);
    }
    int paints = 0;
    bool presented = false;
};

TEST(LayeredWindow, ShowsItsPresentedPixelsWithTheirAlphaAndPaintsOncePerRound) {
    CWindowWnd::SetHostKind(HostKind::Offscreen);
    Layered window;
    ASSERT_TRUE(window.Create({}, L"", WS_POPUP | WS_VISIBLE, 0, 300, 200, 40, 10));
    cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 40, 10);
    EXPECT_FALSE(UpdateLayeredWindow(window, {0, 0}, {40, 10}, image, {0, 0}, BLENDFUNCTION{}, ULW_ALPHA))
        << "not layered yet";

    window.SetExStyle(window.GetExStyle() | WS_EX_LAYERED);
    ASSERT_TRUE(window.IsLayered());
    // Two invalidations before one pump must lead to a single WM_PAINT.
    window.GetPaintManager().Invalidate();
    window.GetPaintManager().Invalidate();
    uitest::Pump();
    EXPECT_EQ(window.paints, 1);
    EXPECT_TRUE(window.presented);
    cairo_surface_t* shown = static_cast<OffscreenSurface*>(window.GetSurface())->Render();
    EXPECT_EQ(PixelAt(shown, 5, 5), 0x80800000u) << "half-transparent red, premultiplied";
    EXPECT_EQ(PixelAt(shown, 30, 5), 0u) << "transparent where nothing was presented, not the green button";

    window.GetPaintManager().Invalidate();
    uitest::Pump();
    EXPECT_EQ(window.paints, 2) << "a later invalidation paints again";

    struct Refused {
        Size size;
        BLENDFUNCTION blend;
        uint32_t flags;
    };
    // Each row changes one thing from an accepted call: an empty width, a blend with constant
    // alpha 255 and no AC_SRC_ALPHA, or flags without ULW_ALPHA.
    const Refused refused[] = {
        {{0, 10}, BLENDFUNCTION{}, ULW_ALPHA},
        {{40, 10}, BLENDFUNCTION{AC_SRC_OVER, 0, 255, 0}, ULW_ALPHA},
        {{40, 10}, BLENDFUNCTION{}, 0},
    };
    for (const Refused& r : refused)
        EXPECT_FALSE(UpdateLayeredWindow(window, {0, 0}, r.size, image, {0, 0}, r.blend, r.flags));
    EXPECT_FALSE(UpdateLayeredWindow(window, {0, 0}, {40, 10}, nullptr, {0, 0}, BLENDFUNCTION{}, ULW_ALPHA));
    EXPECT_EQ(window.GetWindowRect(), (Rect{300, 200, 340, 210})) << "refusals move nothing";

    // Moved by its update, with a quarter of the alpha.
    cairo_t* cr = cairo_create(image);
    cairo_set_source_rgba(cr, 0, 0, 1, 1);
    cairo_paint(cr);
    cairo_destroy(cr);
    // This call moves the window to (10, 20) and gives it the size 20x10, and SourceConstantAlpha
    // 64 scales every presented pixel.
    ASSERT_TRUE(UpdateLayeredWindow(window, {10, 20}, {20, 10}, image, {0, 0},
                                    BLENDFUNCTION{AC_SRC_OVER, 0, 64, AC_SRC_ALPHA}, ULW_ALPHA));
    EXPECT_EQ(window.GetWindowRect(), (Rect{10, 20, 30, 30}));
    shown = static_cast<OffscreenSurface*>(window.GetSurface())->Render();
    // Opaque blue 0xFF0000FF scaled by 64/255 gives alpha 0x40 and blue 0x40, so 0x40000040.
    EXPECT_EQ(PixelAt(shown, 5, 5), 0x40000040u);

    window.SetExStyle(window.GetExStyle() & ~WS_EX_LAYERED);
    // Clearing WS_EX_LAYERED drops the presented image, and the window goes back to drawing its
    // own controls.
    EXPECT_EQ(window.GetLayeredImage(), nullptr);
    shown = static_cast<OffscreenSurface*>(window.GetSurface())->Render();
    EXPECT_EQ(PixelAt(shown, 5, 5), 0xFF00FF00u) << "paints itself again";
    cairo_surface_destroy(image);
    window.Close();
    uitest::Pump();
}

// A window keyed on white paints itself; its white pixels come out
// transparent, the rest as painted, and nothing needs presenting.
TEST(LayeredWindow, AKeyColourMakesExactlyThatColourTransparent) {
    CWindowWnd::SetHostKind(HostKind::Offscreen);
    uitest::TestWindow window(
        L"<Window size=\"40,10\"><HorizontalLayout bkcolor=\"#FFFFFFFF\">"
        L"<Control width=\"10\" bkcolor=\"#FFFF0000\"/><Control width=\"10\" bkcolor=\"#FFFEFFFF\"/>"
        L"</HorizontalLayout></Window>");
    ASSERT_TRUE(window.Create({}, L"", WS_POPUP | WS_VISIBLE, 0, 0, 0, 40, 10));
    EXPECT_FALSE(SetLayeredWindowAttributes(window, 0xFFFFFF, 0, LWA_COLORKEY)) << "not layered yet";
    window.SetExStyle(window.GetExStyle() | WS_EX_LAYERED);
    // A call with no flags is refused; with LWA_COLORKEY, white becomes the key.
    EXPECT_FALSE(SetLayeredWindowAttributes(window, 0xFFFFFF, 0, 0));
    ASSERT_TRUE(SetLayeredWindowAttributes(window, 0xFFFFFF, 0, LWA_COLORKEY));
    uitest::Pump();
    cairo_surface_t* shown = static_cast<OffscreenSurface*>(window.GetSurface())->Render();
    // Columns 0-9 are the red control, 10-19 the near-white one, and 20-39 the white background of
    // the layout.
    EXPECT_EQ(PixelAt(shown, 5, 5), 0xFFFF0000u);
    EXPECT_EQ(PixelAt(shown, 15, 5), 0xFFFEFFFFu) << "near white stays";
    EXPECT_EQ(PixelAt(shown, 30, 5), 0u) << "white is transparent";
    window.Close();
    uitest::Pump();
}

}  // namespace
}  // namespace ui
