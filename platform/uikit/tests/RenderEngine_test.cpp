// Offscreen rendering of a fixture window, compared with a kept image.
#include "platform/uikit/RenderEngine.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/uikit/UIlib.h"
#include "platform/uikit/tests/TestWindow.h"

// Font and desktop-bus libraries keep process-wide caches until exit; the
// leak checker is told not to count them.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

namespace ui {
namespace {

constexpr const wchar_t* kRenderedWindow =
    LR"(<?xml version="1.0" encoding="UTF-8"?>
<Window size="240,160">
  <Font id="0" name="WenQuanYi Micro Hei" size="13" default="true"/>
  <Font id="1" name="WenQuanYi Micro Hei" size="15" bold="true"/>
  <VerticalLayout bkcolor="#FFF4F6F9" bordercolor="#FF3A78C2" bordersize="1" inset="6,6,6,6" childpadding="4">
    <Label height="22" font="1" text="聊天大厅 Hall" textcolor="#FF1E3A5F"/>
    <Label height="22" showhtml="true" text="百公里油耗 {b}{c #00FF0000}8{/c}{/b} 升"/>
    <HorizontalLayout height="30" childpadding="6">
      <Button width="80" normalimage="file='frame9.png' corner='3,3,3,3'" text="登录" textcolor="#FFFFFFFF"/>
      <Option width="60" selected="true" selectedbkcolor="#FF3A78C2" bkcolor="#FFDDDDDD" text="选中" selectedtextcolor="#FFFFFFFF" borderround="8,8"/>
      <Control bkcolor="#803A78C2" borderround="10,10"/>
    </HorizontalLayout>
    <Progress height="10" value="60" forecolor="#FF4CAF50" bkcolor="#FFE0E0E0"/>
    <Label showhtml="true" text="{a}{c #0096531D}详情{/c}{/a}{n}second line" valign="top" wordbreak="true"/>
  </VerticalLayout>
</Window>)";

// worst is the largest difference in any channel byte. pixels counts the channel bytes above the
// tolerance, so one pixel can count up to four times. pixels is -1 when the sizes differ or the
// kept image did not load.
struct Difference {
    int worst = 0;
    int pixels = 0;
};

// Walks rows by each surface's own stride, because rows may be padded. It reads four bytes per
// pixel, matching ARGB32. Any size mismatch returns {255, -1} before any data is read.
Difference Compare(cairo_surface_t* a, cairo_surface_t* b, int tolerance) {
    Difference diff;
    int width = cairo_image_surface_get_width(a);
    int height = cairo_image_surface_get_height(a);
    if (width != cairo_image_surface_get_width(b) || height != cairo_image_surface_get_height(b)) return {255, -1};
    const unsigned char* pa = cairo_image_surface_get_data(a);
    const unsigned char* pb = cairo_image_surface_get_data(b);
    int sa = cairo_image_surface_get_stride(a);
    int sb = cairo_image_surface_get_stride(b);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width * 4; ++x) {
            int d = std::abs(int(pa[y * sa + x]) - int(pb[y * sb + x]));
            diff.worst = std::max(diff.worst, d);
            if (d > tolerance) ++diff.pixels;
        }
    }
    return diff;
}

TEST(RenderEngine, FixtureWindowMatchesTheKeptImage) {
    CWindowWnd::SetHostKind(HostKind::Offscreen);
    // The second argument is the folder where frame9.png is looked up.
    uitest::TestWindow window(kRenderedWindow, L"" TEST_DATA_DIR);
    ASSERT_TRUE(window.Create({}, L"golden"));
    window.ShowWindow();
    cairo_surface_t* actual = static_cast<OffscreenSurface*>(window.GetSurface())->Render();
    std::string expectedPath = std::string(TEST_DATA_DIR) + "/uikit_fixture.png";
    std::string actualPath = std::string(TEST_DATA_DIR) + "/uikit_fixture.actual.png";
    cairo_surface_t* expected = cairo_image_surface_create_from_png(expectedPath.c_str());
    bool loaded = cairo_surface_status(expected) == CAIRO_STATUS_SUCCESS;
    // A tolerance of 8 per channel absorbs small differences in anti-aliasing. A missing kept
    // image counts as a failure.
    Difference diff = loaded ? Compare(actual, expected, 8) : Difference{255, -1};
    // On any difference the actual image is written next to the kept one, so it can be inspected
    // or kept instead.
    if (diff.pixels != 0) cairo_surface_write_to_png(actual, actualPath.c_str());
    cairo_surface_destroy(expected);
    EXPECT_EQ(diff.pixels, 0) << "worst channel difference " << diff.worst << "; actual image written to "
                              << actualPath;
}

TEST(RenderEngine, NinePatchKeepsCornersAndStretchesTheMiddle) {
    CPaintManagerUI manager;
    // File specs resolve against the resource path. It is reset at the end so later tests do not
    // inherit it.
    CPaintManagerUI::SetResourcePath(L"" TEST_DATA_DIR);
    cairo_surface_t* target = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 40, 30);
    cairo_t* cr = cairo_create(target);
    ASSERT_TRUE(
        CRenderEngine::DrawImage(cr, &manager, {0, 0, 40, 30}, ParseImage(L"file='frame9.png' corner='3,3,3,3'")));
    // A file that cannot be found makes DrawImage return false rather than draw.
    EXPECT_FALSE(CRenderEngine::DrawImage(cr, &manager, {0, 0, 40, 30}, ParseImage(L"missing.png")));
    // Destroying the context finishes the drawing before pixels are read.
    cairo_destroy(cr);
    // The 3 px corners keep the source's exact colour at both ends of the diagonal. The stretched
    // middle keeps the partial alpha of 160.
    EXPECT_EQ(uitest::PixelAt(target, 1, 1), 0xFF2C5F9Eu);
    EXPECT_EQ(uitest::PixelAt(target, 38, 28), 0xFF2C5F9Eu);
    EXPECT_EQ(uitest::PixelAt(target, 20, 15) >> 24, 160u);
    cairo_surface_destroy(target);
    CPaintManagerUI::SetResourcePath(L"");
}

// A corner larger than the target (a skin frame on a thin strip) keeps its
// size and is cut at the target's edge: nothing lands below or beside it.
TEST(RenderEngine, CornersLargerThanTheTargetStayInsideIt) {
    CPaintManagerUI manager;
    CPaintManagerUI::SetResourcePath(L"" TEST_DATA_DIR);
    cairo_surface_t* target = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 40, 30);
    cairo_t* cr = cairo_create(target);
    ASSERT_TRUE(
        CRenderEngine::DrawImage(cr, &manager, {5, 5, 25, 9}, ParseImage(L"file='frame9.png' corner='10,10,0,0'")));
    cairo_destroy(cr);
    EXPECT_EQ(uitest::PixelAt(target, 6, 6), 0xFF2C5F9Eu);
    // (6, 9) is just below the target's bottom edge, (6, 14) is where an uncut 10 px corner would
    // reach, (26, 6) is beside the right edge and (2, 2) is before the origin. All must stay fully
    // transparent.
    for (const auto& [x, y] : {std::pair{6, 9}, std::pair{6, 14}, std::pair{26, 6}, std::pair{2, 2}})
        EXPECT_EQ(uitest::PixelAt(target, x, y), 0u) << x << "," << y;
    cairo_surface_destroy(target);
    CPaintManagerUI::SetResourcePath(L"");
}

// A one-column piece stretched beside a picture (a banner's edges) shows
// that column alone, never a blend with the column next to it.
TEST(RenderEngine, AStretchedPieceShowsOnlyItsOwnPixels) {
    const std::string folder = ::testing::TempDir();
    // Three solid 1 px columns, 4 px high, written as a PNG into the test's temporary folder.
    cairo_surface_t* picture = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 3, 4);
    cairo_t* paint = cairo_create(picture);
    const uint32_t columns[] = {0xFFD02020u, 0xFF2040D0u, 0xFF20A040u};
    for (int x = 0; x < 3; ++x) {
        cairo_set_source_rgb(paint, ((columns[x] >> 16) & 0xFF) / 255.0, ((columns[x] >> 8) & 0xFF) / 255.0,
                             (columns[x] & 0xFF) / 255.0);
        cairo_rectangle(paint, x, 0, 1, 4);
        cairo_fill(paint);
    }
    cairo_destroy(paint);
    ASSERT_EQ(cairo_surface_write_to_png(picture, (folder + "/columns.png").c_str()), CAIRO_STATUS_SUCCESS);
    cairo_surface_destroy(picture);

    CPaintManagerUI manager;
    CPaintManagerUI::SetResourcePath(std::wstring(folder.begin(), folder.end()) + L"/");
    for (int column = 0; column < 3; ++column) {
        cairo_surface_t* target = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 60, 4);
        cairo_t* cr = cairo_create(target);
        // source picks exactly one column (x from column to column + 1), which is then stretched
        // across 60 px.
        const std::wstring spec =
            L"file='columns.png' source='" + std::to_wstring(column) + L",0," + std::to_wstring(column + 1) + L",4'";
        ASSERT_TRUE(CRenderEngine::DrawImage(cr, &manager, {0, 0, 60, 4}, ParseImage(spec)));
        cairo_destroy(cr);
        // Every pixel must equal that column's colour exactly. Any filtering that sampled a
        // neighbouring column would change the edges.
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 60; ++x)
                ASSERT_EQ(uitest::PixelAt(target, x, y), columns[column]) << "column " << column << " at " << x;
        cairo_surface_destroy(target);
    }
    CPaintManagerUI::SetResourcePath(L"");
}

}  // namespace
}  // namespace ui
