// The video player's frame path (sizes, crop, refusals, what is painted
// where) and the level meter's pixels.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <vector>

#include "client/pc_client/controls/AudioPlayerUI.h"
#include "client/pc_client/controls/ClientElements.h"
#include "client/pc_client/controls/VideoPlayerUI.h"
#include "platform/uikit/OffscreenSurface.h"
#include "platform/uikit/UIlib.h"
#include "platform/uikit/tests/TestWindow.h"

namespace ui {
namespace {

// The box filter may round a solid colour down by a step or two.
bool Near(uint32_t actual, uint32_t expected) {
    // Compares the four bytes one at a time, at shifts 0, 8, 16 and 24, and lets each differ by up
    // to 3. So 0xFF0000FC matches 0xFF0000FF, but 0xFF0000FB does not.
    for (int shift = 0; shift < 32; shift += 8) {
        int a = int((actual >> shift) & 0xFF);
        int e = int((expected >> shift) & 0xFF);
        if (std::abs(a - e) > 3) return false;
    }
    return true;
}

using uitest::PixelAt;

// A frame of solid `colour` (0xAARRGGBB, bytes B, G, R, A), with its top
// `redRows` rows red.
std::vector<uint8_t> Frame(int width, int height, uint32_t colour, int redRows = 0) {
    // The frame is built as 32-bit values and then copied byte for byte. The B, G, R, A order
    // above is how 0xAARRGGBB is laid out on a little-endian host.
    std::vector<uint32_t> pixels(size_t(width) * height, colour);
    // Row y starts at element y * width. The size_t cast keeps that product out of int arithmetic.
    for (int y = 0; y < redRows; ++y) std::fill_n(pixels.begin() + size_t(y) * width, width, 0xFFFF0000u);
    std::vector<uint8_t> bytes(pixels.size() * 4);
    std::memcpy(bytes.data(), pixels.data(), bytes.size());
    return bytes;
}

// A window with one control of the given element at (left, top), w x h.
std::wstring Skin(const wchar_t* element, int left, int top, int width, int height) {
    // The layout's inset puts the control's top-left corner at (left, top) inside the 1200 x 800
    // window, and Open looks the control up by the name "c".
    return L"<Window size=\"1200,800\"><VerticalLayout inset=\"" + std::to_wstring(left) + L"," + std::to_wstring(top) +
           L",0,0\"><" + element + L" name=\"c\" width=\"" + std::to_wstring(width) + L"\" height=\"" +
           std::to_wstring(height) + L"\"/></VerticalLayout></Window>";
}

class ViewControlsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // This runs before any window is made, because Render below casts the window's surface to
        // OffscreenSurface and relies on this host kind.
        CWindowWnd::SetHostKind(HostKind::Offscreen);
        ClientElements::registerAll();
    }
    template <class Control>
    Control* Open(uitest::TestWindow& window) {
        EXPECT_TRUE(window.Create({}, L"", WS_POPUP));
        window.ShowWindow(true, false);
        window.GetPaintManager().UpdateLayout();
        return static_cast<Control*>(window.Find(L"c"));
    }
    cairo_surface_t* Render(uitest::TestWindow& window) {
        return static_cast<OffscreenSurface*>(window.GetSurface())->Render();
    }
};

// Traced with the control at (20, 30): a 1280 x 720 frame in a 500 x 400 control is drawn 500 x
// 400, out to (520, 430). In a 1000 x 700 control it stops at 800 x 600. A 4096 x 8 frame still
// fills 320 x 240, so the aspect ratio is not kept.
TEST_F(ViewControlsTest, FramesAreScaledToTheControlCappedAndPlacedAtItsCorner) {
    const struct {
        int width, height, frameWidth, frameHeight;
        CVideoPlayerUI::Drawn drawn;
    } cases[] = {
        {500, 400, 1280, 720, {true, 500, 400, {20, 30, 520, 430}}},
        {1000, 700, 1280, 720, {true, 800, 600, {20, 30, 820, 630}}},
        {320, 240, 320, 240, {true, 320, 240, {20, 30, 340, 270}}},
        {320, 240, 4096, 8, {true, 320, 240, {20, 30, 340, 270}}},
    };
    for (const auto& c : cases) {
        uitest::TestWindow window(Skin(L"VideoPlayer", 20, 30, c.width, c.height));
        auto* player = Open<CVideoPlayerUI>(window);
        ASSERT_NE(player, nullptr);
        auto frame = Frame(c.frameWidth, c.frameHeight, 0xFF0000FF);
        player->setFrame(frame.data(), frame.size(), c.frameWidth, c.frameHeight);
        auto drawn = player->drawn();
        EXPECT_EQ(drawn.frame, c.drawn.frame) << c.width;
        EXPECT_EQ(drawn.width, c.drawn.width) << c.width;
        EXPECT_EQ(drawn.height, c.drawn.height) << c.width;
        EXPECT_EQ(drawn.at, c.drawn.at) << c.width;
        // (21, 31) is one pixel inside the control's corner, so it must be blue within Near's
        // tolerance. (19, 31) is just left of the control and must stay fully transparent.
        cairo_surface_t* image = Render(window);
        EXPECT_TRUE(Near(PixelAt(image, 21, 31), 0xFF0000FFu)) << c.width;
        EXPECT_EQ(PixelAt(image, 19, 31), 0u) << c.width;
    }
}

TEST_F(ViewControlsTest, FramesThatCannotBeDrawnAreDropped) {
    uitest::TestWindow window(Skin(L"VideoPlayer", 0, 0, 320, 240));
    auto* player = Open<CVideoPlayerUI>(window);
    auto frame = Frame(320, 240, 0xFF00FF00);
    // The frame holds 320 * 240 * 4 = 307200 bytes. The 4097 x 1 and 1 x 4097 cases need only
    // 16388 bytes, so only the 4096 limit can refuse them.
    const struct {
        const char* what;
        const uint8_t* pixels;
        size_t length;
        int width, height;
    } dropped[] = {
        {"short by a byte", frame.data(), frame.size() - 1, 320, 240},
        {"no pixels", nullptr, frame.size(), 320, 240},
        {"width 0", frame.data(), frame.size(), 0, 240},
        {"height below 0", frame.data(), frame.size(), 320, -1},
        {"wider than 4096", frame.data(), frame.size(), 4097, 1},
        {"higher than 4096", frame.data(), frame.size(), 1, 4097},
    };
    for (const auto& d : dropped) {
        player->setFrame(d.pixels, d.length, d.width, d.height);
        EXPECT_FALSE(player->drawn().frame) << d.what;
    }
    player->closeRender();
    player->setFrame(frame.data(), frame.size(), 320, 240);
    EXPECT_FALSE(player->drawn().frame) << "a closed renderer ignores frames";

    // Before its first layout a control has no size to draw into.
    CVideoPlayerUI unplaced;
    // openRender is called first, so a closed renderer is not what stops this frame; only the
    // layout is missing.
    unplaced.openRender();
    unplaced.setFrame(frame.data(), frame.size(), 320, 240);
    EXPECT_FALSE(unplaced.drawn().frame);
}

TEST_F(ViewControlsTest, TopRowsPaintAtTheTopAndCentreCropShowsTheMiddle) {
    uitest::TestWindow window(Skin(L"VideoPlayer", 200, 100, 320, 240));
    auto* player = Open<CVideoPlayerUI>(window);
    // The top 24 rows are red and the rest are blue. Window row 101 is frame row 1 and window row
    // 330 is frame row 230, so the frame is painted top row first, not flipped.
    auto frame = Frame(320, 240, 0xFF0000FF, 24);
    player->setFrame(frame.data(), frame.size(), 320, 240);
    cairo_surface_t* image = Render(window);
    EXPECT_EQ(PixelAt(image, 300, 101), 0xFFFF0000u);
    EXPECT_EQ(PixelAt(image, 300, 330), 0xFF0000FFu);

    // The frame is drawn 640 wide from 160 left of the control, and cut at
    // the control's edges.
    player->setCenterCrop(true);
    auto crop = Frame(320, 240, 0xFF00FF00);
    // Each row has columns 0 to 79 blue, 80 to 239 green from Frame, and 240 to 319 red. Once
    // doubled, the blue lands at x 40 to 200 and the red at 520 to 680, both outside the control.
    for (int y = 0; y < 240; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(crop.data() + size_t(y) * 320 * 4);
        std::fill_n(row, 80, 0xFF0000FFu);
        std::fill_n(row + 240, 80, 0xFFFF0000u);
    }
    player->setFrame(crop.data(), crop.size(), 320, 240);
    EXPECT_EQ(player->drawn().at, (Rect{40, 100, 680, 340}));
    image = Render(window);
    EXPECT_TRUE(Near(PixelAt(image, 201, 200), 0xFF00FF00u));
    EXPECT_TRUE(Near(PixelAt(image, 518, 200), 0xFF00FF00u));
    // Without the cut, x 190 would show blue and x 530 red. Zero means painting stopped at the
    // control's edges.
    EXPECT_EQ(PixelAt(image, 190, 200), 0u);
    EXPECT_EQ(PixelAt(image, 530, 200), 0u);

    player->clearFrame();
    EXPECT_FALSE(player->drawn().frame);
    // Setting the same position runs a layout pass, and that is where the cleared crop ends. The
    // next frame is placed on the control's own rect again.
    player->SetPos(player->GetPos());
    player->setFrame(frame.data(), frame.size(), 320, 240);
    EXPECT_EQ(player->drawn().at, (Rect{200, 100, 520, 340})) << "clearing ends the crop at the next layout";
    player->showFrame(false);
    EXPECT_FALSE(player->drawn().frame);
    player->setFrame(frame.data(), frame.size(), 320, 240);
    EXPECT_TRUE(player->drawn().frame) << "every frame shows again";
}

TEST_F(ViewControlsTest, MeterRampStripesAndPeakOfA400By40Meter) {
    uitest::TestWindow window(Skin(L"AudioPlayer", 0, 0, 500, 40));
    auto* meter = Open<CAudioPlayerUI>(window);
    ASSERT_NE(meter, nullptr);
    // A 500-wide control gets a 400-wide bitmap at the control's full height of 40.
    EXPECT_EQ(meter->bitmapWidth(), 400) << "a meter 500 wide uses 400";
    EXPECT_EQ(meter->bitmapHeight(), 40);
    for (int i : {1, 30}) EXPECT_EQ(meter->paletteEntry(i), 0xFF00FF00u) << i;
    for (int i : {31, 41}) EXPECT_EQ(meter->paletteEntry(i), 0xFFFFFF00u) << i;
    for (int i : {42, 100}) EXPECT_EQ(meter->paletteEntry(i), 0xFFFF0000u) << i;
    EXPECT_EQ(meter->paletteEntry(0), 0u);
    EXPECT_EQ(meter->paletteEntry(129), 0x0000FF00u);

    // Bar 0 at level 1200 reaches row 30; bar 1 at 400 row 10; bar 2 empty.
    std::vector<float> spectrum(64, -300.0f);
    // The input -200 gives bar 1 its 400, and the -300 left in every other bar gives 0. In both
    // lit bars the top row is the level divided by 40.
    spectrum[0] = 0.0f;
    spectrum[1] = -200.0f;
    meter->setSpectrum(spectrum);
    EXPECT_TRUE(meter->levelsShown());
    EXPECT_EQ(meter->lastLevel(0), 1200);
    EXPECT_EQ(meter->lastLevel(2), 0);
    // levelPixel counts rows from the top, so row r from the bottom is bitmap row 39 - r.
    auto at = [&](int x, int rowFromBottom) { return meter->levelPixel(x, 39 - rowFromBottom); };
    EXPECT_EQ(at(0, 0), 0xFF00FF00u) << "row 0: entry 1";
    EXPECT_EQ(at(48, 0), 0xFF00FF00u);
    EXPECT_EQ(at(49, 0), 0u) << "bars are 49 wide with one pixel between";
    EXPECT_EQ(at(0, 1), 0u) << "odd rows stay empty";
    EXPECT_EQ(at(0, 30), 0xFFFFFF00u) << "row 30: entry 31, yellow";
    EXPECT_EQ(at(0, 32), 0u);
    EXPECT_EQ(at(50, 10), 0xFF00FF00u);
    EXPECT_EQ(at(98, 10), 0xFF00FF00u);
    EXPECT_EQ(at(50, 12), 0u);
    EXPECT_EQ(at(100, 0), 0u) << "an empty bar";

    // The peak line stays where the bar was highest.
    spectrum[0] = -250.0f;
    meter->setSpectrum(spectrum);
    EXPECT_EQ(meter->peakRow(0), 30);
    EXPECT_EQ(at(0, 30), 0x0000FF00u);
    EXPECT_EQ(at(0, 28), 0u);
    EXPECT_EQ(at(0, 4), 0xFF00FF00u);
    EXPECT_EQ(at(0, 6), 0u);

    cairo_surface_t* image = Render(window);
    EXPECT_EQ(PixelAt(image, 1, 39), 0xFF00FF00u) << "drawn stretched over the control";
}

TEST_F(ViewControlsTest, MeterIgnoresBadSpectra) {
    uitest::TestWindow window(Skin(L"AudioPlayer", 0, 0, 400, 40));
    auto* meter = Open<CAudioPlayerUI>(window);
    std::vector<float> spectrum(64, 0.0f);
    for (size_t length : {size_t(63), size_t(65), size_t(0)}) {
        std::vector<float> wrong(length, 0.0f);
        meter->setSpectrum(wrong);
        EXPECT_FALSE(meter->levelsShown()) << length;
        EXPECT_EQ(meter->lastLevel(0), 0) << length;
    }
    const float bad[] = {
        std::nanf(""), std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(), 1e30f, -300.0f,
        -301.0f};
    // For each value, bar 0's level must equal levelOf(value), except for 1e30, which must leave
    // 0. The bottom-left pixel must stay empty in all six cases, NaN and both infinities included.
    for (float value : bad) {
        spectrum.assign(64, value);
        meter->setSpectrum(spectrum);
        EXPECT_EQ(meter->lastLevel(0), value == 1e30f ? 0 : CAudioPlayerUI::levelOf(value));
        EXPECT_EQ(meter->levelPixel(0, 39), 0u) << value;
    }
    EXPECT_EQ(CAudioPlayerUI::levelOf(-299.9f), 0);
    EXPECT_EQ(CAudioPlayerUI::levelOf(-299.7f), 1);
}

}  // namespace
}  // namespace ui
