// The installed demo gifts, played on a hand-driven clock and compared with
// golden images at fixed times. Text labels are hidden, so the images do not
// depend on the machine's fonts.
#include <gtest/gtest.h>

#include <cairo.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "anim_engine/AnimatorPool.h"
#include "anim_engine/EngineClasses.h"
#include "anim_engine/PackagePassword.h"
#include "anim_engine/ResourcePoolMgr.h"
#include "anim_engine/player/PackagePlayer.h"
#include "platform/sui/Application.h"
#include "platform/win/TextCodec.h"

namespace pageant::test {
namespace {

namespace fs = std::filesystem;

// The area around the slot at "%50,%50" of a 1024 x 738 host.
constexpr int kCropX = 432, kCropY = 309, kCropW = 560, kCropH = 420;

// Paints the host onto a new kCropW x kCropH surface at offset (−kCropX, −kCropY), so host pixel
// (432, 309) lands at (0, 0). It then compares that crop byte by byte with
// TEST_DATA_DIR/golden/<name>.png. Any channel that differs by more than 2 fails the match. On
// failure the crop is saved beside the golden image as <name>.actual.png.
testing::AssertionResult MatchesGolden(cairo_surface_t* host, const std::string& name) {
    cairo_surface_t* actual = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kCropW, kCropH);
    cairo_t* cr = cairo_create(actual);
    cairo_set_source_surface(cr, host, -kCropX, -kCropY);
    cairo_paint(cr);
    cairo_destroy(cr);
    // The crop's pixel data is read directly below, so pending drawing must be flushed first.
    cairo_surface_flush(actual);
    fs::path golden = fs::path(TEST_DATA_DIR) / "golden" / (name + ".png");
    fs::path written = fs::path(TEST_DATA_DIR) / "golden" / (name + ".actual.png");
    cairo_surface_t* expected = cairo_image_surface_create_from_png(golden.c_str());
    // 256 is more than any byte difference can be, so a missing or unreadable golden image fails.
    // A golden image of the wrong size fails the same way.
    int worst = 256;
    // The size check makes sure both surfaces have kCropH rows of kCropW pixels before they are
    // indexed together.
    if (cairo_surface_status(expected) == CAIRO_STATUS_SUCCESS && cairo_image_surface_get_width(expected) == kCropW &&
        cairo_image_surface_get_height(expected) == kCropH) {
        worst = 0;
        cairo_surface_flush(expected);
        for (int y = 0; y < kCropH; ++y) {
            // Each row is found through its surface's stride, because a row may hold padding
            // beyond its pixels.
            auto* a = cairo_image_surface_get_data(actual) + y * cairo_image_surface_get_stride(actual);
            auto* e = cairo_image_surface_get_data(expected) + y * cairo_image_surface_get_stride(expected);
            // ARGB32 uses four bytes per pixel, so kCropW * 4 bytes covers the visible part of a
            // row, and any padding is not compared.
            for (int i = 0; i < kCropW * 4; ++i) worst = std::max(worst, std::abs(a[i] - e[i]));
        }
    }
    cairo_surface_destroy(expected);
    bool ok = worst <= 2;
    // The crop is written only on failure, so a passing run leaves no .actual.png behind.
    if (!ok) cairo_surface_write_to_png(actual, written.c_str());
    cairo_surface_destroy(actual);
    if (ok) return testing::AssertionSuccess();
    return testing::AssertionFailure() << name << " differs by " << worst << "; actual image written to " << written;
}

// name is the zip's base name under <root>/prop, and it also prefixes the test name and the golden
// file names. proptype is copied into the play request.
struct Gift {
    const char* name;
    int proptype;
};

class DemoGifts : public testing::TestWithParam<Gift> {};

TEST_P(DemoGifts, MatchGoldenImagesAtFixedTimes) {
    const char* root = std::getenv("CORVINA_ROOT");
    // The test is skipped, not failed, when CORVINA_ROOT is unset or the gift's zip is absent.
    if (!root || !fs::exists(fs::path(root) / "prop" / (std::string(GetParam().name) + ".zip")))
        GTEST_SKIP() << "the demo gifts are not installed";
    sui::SApplication app;
    auto clock = std::make_shared<sui::ManualClock>();
    app.SetClock(clock);
    app.SetInstallRoot(win::Utf8ToWide(root));
    RegisterKitExtensions(app.GetFactoryMgr());
    SAnimatorPoolMgr animatorPools;
    SResourcePoolMgr packages;
    RegisterAnimators(app.GetFactoryMgr());
    auto host = std::make_shared<PlayHost>(1024, 738);
    PlayRequest request;
    request.proptype = GetParam().proptype;
    request.propnum = 520;
    std::wstring path = win::Utf8ToWide((fs::path(root) / "prop" / (std::string(GetParam().name) + ".zip")).string());
    // The play uses id 6000 at slot "%50,%50" of the 1024 x 738 host, and the test stops here
    // unless PlayPackage returns 1.
    ASSERT_EQ(PlayPackage(*host, path, PackagePassword(), request, 6000, L"%50,%50"), 1);
    // A label that FindChildByName does not find is simply left alone.
    for (const wchar_t* label : {L"UserNickName_Lab", L"UserNickName_2_Lab", L"GiftName_Lab", L"unit_Lab"})
        if (sui::SWindow* window = host->FindChildByName(label)) window->SetVisible(false);
    int elapsed = 0;
    // elapsed carries over between checkpoints. So 20 ticks of 20 ms reach 400, then 50 more reach
    // 1400. Each tick also pumps posted messages. The goldens are named, for example, prop_4_400
    // and prop_4_1400.
    for (int at : {400, 1400}) {
        while (elapsed < at) {
            clock->Advance(20);
            elapsed += 20;
            host->TickTimeline();
            PlayHost::pumpMessages();
        }
        host->Render(true);
        EXPECT_TRUE(MatchesGolden(host->GetSurface(), std::string(GetParam().name) + "_" + std::to_string(at)));
    }
}

// Each gift's name becomes the test's suffix, for example MatchGoldenImagesAtFixedTimes/prop_3.
INSTANTIATE_TEST_SUITE_P(Installed, DemoGifts, testing::Values(Gift{"prop_1", 0}, Gift{"prop_3", 0}, Gift{"prop_4", 1}),
                         [](const testing::TestParamInfo<Gift>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace pageant::test
