// LED label, head photo and scrolling text: geometry of what they draw, and a
// gallery window of the display controls kept as golden images.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include "client/pc_client/controls/ClientElements.h"
#include "client/pc_client/controls/GifAnimTimerUI.h"
#include "client/pc_client/controls/HeadPhotoUI.h"
#include "client/pc_client/controls/LEDLabelUI.h"
#include "client/pc_client/controls/ScrollTextUI.h"
#include "platform/picture/GifWriter.h"
#include "platform/uikit/UIlib.h"
#include "platform/uikit/tests/GoldenImage.h"
#include "platform/uikit/tests/TestWindow.h"
#include "platform/win/TextCodec.h"

namespace ui {
namespace {

namespace fs = std::filesystem;

using uitest::PixelAt;

// Writes a PNG of width x height painted by `paint`.
template <class Paint>
void WritePng(const fs::path& path, int width, int height, Paint paint) {
    // paint draws on a fresh ARGB32 surface of the given size, which is then saved as PNG and
    // freed.
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(surface);
    paint(cr);
    cairo_destroy(cr);
    cairo_surface_write_to_png(surface, path.c_str());
    cairo_surface_destroy(surface);
}

// Fills a rectangle with an opaque colour whose channels run from 0 to 1.
void Fill(cairo_t* cr, double x, double y, double w, double h, double r, double g, double b) {
    cairo_set_source_rgb(cr, r, g, b);
    cairo_rectangle(cr, x, y, w, h);
    cairo_fill(cr);
}

class DisplayControlsTest : public ::testing::Test {
protected:
    // Sets up the offscreen host and registers the client controls before any window is built. The
    // pictures live in a per-process temp folder that also serves as the skin folder.
    void SetUp() override {
        CWindowWnd::SetHostKind(HostKind::Offscreen);
        ClientElements::registerAll();
        folder_ = fs::temp_directory_path() / ("display_" + std::to_string(::getpid()));
        fs::create_directories(folder_);
        // Glyph 0 of the strip is red with a blue left column; the others are green.
        WritePng(folder_ / "led.png", 200, 30, [](cairo_t* cr) {
            Fill(cr, 0, 0, 200, 30, 0, 1, 0);
            Fill(cr, 0, 0, 20, 30, 1, 0, 0);
            Fill(cr, 0, 0, 1, 30, 0, 0, 1);
        });
        // A strip only 9 pixels wide; the LED test treats it as unusable, together with a missing
        // file and a file that is not a picture.
        WritePng(folder_ / "narrow.png", 9, 30, [](cairo_t* cr) { Fill(cr, 0, 0, 9, 30, 0, 0, 1); });
        // A photo whose top half is red and bottom half blue.
        WritePng(folder_ / "photo.png", 20, 20, [](cairo_t* cr) {
            Fill(cr, 0, 0, 20, 10, 1, 0, 0);
            Fill(cr, 0, 10, 20, 10, 0, 0, 1);
        });
        // A file with a picture's name but text inside, for the cases where loading fails.
        std::ofstream(folder_ / "text.png") << "not a picture";
    }
    void TearDown() override { fs::remove_all(folder_); }

    // Wraps body in a white vertical layout of the given size. The temp folder, with a trailing
    // slash, is the skin folder, so bare picture names resolve there.
    std::unique_ptr<uitest::TestWindow> open(const std::wstring& body, Size size = {120, 40}) {
        auto window = std::make_unique<uitest::TestWindow>(
            L"<Window size=\"" + std::to_wstring(size.cx) + L"," + std::to_wstring(size.cy) +
                L"\"><VerticalLayout bkcolor=\"#FFFFFFFF\">" + body + L"</VerticalLayout></Window>",
            win::Utf8ToWide(folder_.string()) + L"/");
        EXPECT_TRUE(window->Create({}, L"display")) << win::WideToUtf8(window->GetSkinError());
        return window;
    }
    // Renders the offscreen surface and returns the cairo surface used for pixel checks.
    static cairo_surface_t* render(uitest::TestWindow& window) {
        return static_cast<OffscreenSurface*>(window.GetSurface())->Render();
    }
    fs::path folder_;
};

// A 100-wide control gives cells of 10 pixels, so cells 0 to 8 start at x = 0, 10, …, 80, where a
// glyph's blue left column shows. Glyphs keep their 20-pixel width and overlap the next cell, but
// nothing is drawn beyond x = 100 or below y = 30; those pixels stay white.
TEST_F(DisplayControlsTest, LedCellsAreTenthsOfTheControlWithGlyphsAtTheirOwnSize) {
    auto window = open(L"<LEDLabel name=\"led\" ledimage=\"led.png\" width=\"100\" height=\"30\"/>");
    cairo_surface_t* shot = render(*window);
    for (int cell = 0; cell < 9; ++cell) EXPECT_EQ(PixelAt(shot, cell * 10, 5), 0xFF0000FFu) << cell;
    EXPECT_EQ(PixelAt(shot, 95, 29), 0xFFFF0000u) << "the last glyph reaches past its cell";
    EXPECT_EQ(PixelAt(shot, 105, 5), 0xFFFFFFFFu);
    EXPECT_EQ(PixelAt(shot, 5, 35), 0xFFFFFFFFu);
}

// Each unusable strip leaves the white background showing in the first cell, and a missing strip
// also clears the stored image name.
TEST_F(DisplayControlsTest, LedWithoutAUsableStripDrawsOnlyTheLabel) {
    const wchar_t* strips[] = {L"narrow.png", L"missing.png", L"text.png"};
    for (const wchar_t* strip : strips) {
        auto window =
            open(L"<LEDLabel name=\"led\" width=\"100\" height=\"30\" ledimage=\"" + std::wstring(strip) + L"\"/>");
        EXPECT_EQ(PixelAt(render(*window), 0, 5), 0xFFFFFFFFu) << win::WideToUtf8(strip);
    }
    auto window = open(L"<LEDLabel name=\"led\" ledimage=\"missing.png\"/>");
    EXPECT_EQ(static_cast<CLEDLabelUI*>(window->Find(L"led"))->getLedImage(), L"") << "a missing strip is forgotten";
}

// A 60x30 control turns the 20x20 photo into an ellipse 60 wide and 30 tall, red above and blue
// below; (4,26) and (55,3) lie in corners outside it. A 0x0 control with a missing picture has no
// photo. Swapping in an unloadable picture keeps the old photo but records the new name.
TEST_F(DisplayControlsTest, HeadPhotoIsAnUprightEllipseStretchedToTheControl) {
    auto window = open(
        L"<HeadPhoto name=\"photo\" bkimage=\"photo.png\" width=\"60\" height=\"30\"/>"
        L"<HeadPhoto name=\"none\" bkimage=\"missing.png\" width=\"0\" height=\"0\"/>");
    auto* photo = static_cast<CHeadPhotoUI*>(window->Find(L"photo"));
    ASSERT_TRUE(photo->hasPhoto());
    EXPECT_FALSE(static_cast<CHeadPhotoUI*>(window->Find(L"none"))->hasPhoto());
    cairo_surface_t* shot = render(*window);
    EXPECT_EQ(PixelAt(shot, 30, 5), 0xFFFF0000u) << "red on top";
    EXPECT_EQ(PixelAt(shot, 30, 24), 0xFF0000FFu) << "blue below";
    EXPECT_EQ(PixelAt(shot, 4, 26), 0xFFFFFFFFu) << "outside the ellipse";
    EXPECT_EQ(PixelAt(shot, 55, 3), 0xFFFFFFFFu);
    photo->setImage(L"text.png");
    EXPECT_TRUE(photo->hasPhoto()) << "a picture that does not load keeps the photo";
    EXPECT_EQ(photo->GetBkImage(), L"text.png");
}

// The first paint only measures the text and leaves the offset at 0. Each further paint moves the
// offset one pixel, so with width 200 and text length L the offsets run from 1 to 200+L. The next
// paint then goes back to 0 and sends one winrollstop, and a new position resets both offset and
// length.
TEST_F(DisplayControlsTest, ScrollingTextCrossesTheControlOnePixelPerPaint) {
    auto window = open(L"<ScrollText name=\"roll\" text=\"Hello\" width=\"200\" height=\"20\"/>", {220, 40});
    auto* roll = static_cast<CScrollTextUI*>(window->Find(L"roll"));
    roll->setRollOnce(true);
    // A scratch surface lets DoPaint be called directly, outside the window's own rendering.
    cairo_surface_t* scratch = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 220, 40);
    cairo_t* cr = cairo_create(scratch);
    const Rect all{0, 0, 220, 40};
    // Layout must run before painting so that the control has its 200-pixel width.
    window->GetPaintManager().UpdateLayout();
    roll->DoPaint(cr, all);
    const int length = roll->getTextLength();
    ASSERT_GT(length, 0) << "the first paint measures";
    EXPECT_EQ(roll->getOffset(), 0);
    const int distance = 200 + length;
    std::vector<int> wrongOffsets;
    for (int k = 0; k < distance; ++k) {
        roll->DoPaint(cr, all);
        if (roll->getOffset() != k + 1) wrongOffsets.push_back(k);
    }
    EXPECT_TRUE(wrongOffsets.empty());
    EXPECT_TRUE(window->Senders(L"winrollstop").empty());
    roll->DoPaint(cr, all);
    EXPECT_EQ(roll->getOffset(), 0) << distance + 1 << " positions, then over";
    EXPECT_EQ(window->Senders(L"winrollstop").size(), 1u);
    roll->DoPaint(cr, all);
    roll->SetPos({0, 0, 150, 20});
    EXPECT_EQ(roll->getOffset(), 0);
    EXPECT_EQ(roll->getTextLength(), 0) << "a new layout measures again";
    cairo_destroy(cr);
    cairo_surface_destroy(scratch);
}

TEST_F(DisplayControlsTest, GalleryLooksLikeItsGoldenImages) {
    // Three frames of 8, 16 and 24 pixels on a 24x24 canvas, each filled with palette index i:
    // red, green, then blue.
    std::vector<picture::GifWriterFrame> frames;
    for (uint8_t i = 0; i < 3; ++i) {
        picture::GifWriterFrame frame;
        frame.width = 8 + 8 * i;
        frame.height = 8 + 8 * i;
        frame.pixels.assign(static_cast<size_t>(frame.width * frame.height), i);
        frames.push_back(frame);
    }
    std::ofstream(folder_ / "grow.gif", std::ios::binary)
        << picture::GifWriter::write(24, 24, {0xFF0000, 0x00AA00, 0x0000FF, 0xFFFFFF}, frames);
    auto window = open(
        LR"(<HorizontalLayout height="40" childpadding="8">
          <GifAnimTimer name="gif" gifimage="grow.gif" width="30"/>
          <LEDLabel name="led" ledimage="led.png" width="100"/>
          <HeadPhoto name="photo" bkimage="photo.png" width="60"/>
        </HorizontalLayout>
        <ScrollText name="roll" text="Scrolling text" height="30" textcolor="#FF202020"/>)",
        {240, 80});
    render(*window);
    // Each render paints the scrolling text once, so a fixed number of renders fixes the text's
    // offset in the golden image.
    for (int i = 0; i < 40; ++i) render(*window);
    const uitest::GoldenResult first = uitest::CompareWithGolden(render(*window), "gallery_frame0");
    EXPECT_EQ(first.pixels, 0) << first.actualPath;
    // Two ticks of the GIF timer move the GIF from frame 0 to frame 2, the last one, for the
    // second golden image.
    window->GetPaintManager().OnWindowTimer(TIMER_GIFANIMTIMER);
    window->GetPaintManager().OnWindowTimer(TIMER_GIFANIMTIMER);
    EXPECT_EQ(static_cast<CGifAnimTimerUI*>(window->Find(L"gif"))->getFrameIndex(), 2);
    const uitest::GoldenResult third = uitest::CompareWithGolden(render(*window), "gallery_frame2");
    EXPECT_EQ(third.pixels, 0) << third.actualPath;
}

}  // namespace
}  // namespace ui
