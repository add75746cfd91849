// The installed dialogs that follow the chosen skin, drawn offscreen under a
// skin other than the default: their title bar shows the skin's own band
// (no fixed colour over it) and the title reads against that band.
#include <cairo.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "config/AppConfig.h"
#include "controls/DialogWnd.h"
#include "controls/SkinAccent.h"
#include "controls/tests/InstalledFolderCopy.h"
#include "controls/tests/OffscreenClientKit.h"
#include "core/AppContext.h"
#include "platform/uikit/ContainerUI.h"
#include "platform/uikit/LabelUI.h"
#include "platform/uikit/OffscreenSurface.h"
#include "platform/uikit/tests/TestWindow.h"
#include "platform/win/TextCodec.h"

namespace {

namespace fs = std::filesystem;

constexpr int kGreenSkin = 2;

// A dialog of an installed layout; the elements its own window would make
// stand empty.
class SkinnedDialog : public CDialogWnd {
public:
    // The dialog is registered under its own window class name and loads the layout file passed as
    // the test parameter.
    SkinnedDialog(CAppContext& context, const std::wstring& layout) : CDialogWnd(context, {L"_SkinnedWnd", layout}) {}
    // Every custom element the layout names becomes an empty container, so only the layout's
    // standard controls draw.
    ui::CControlUI* CreateControl(const std::wstring&) override { return new ui::CContainerUI; }
};

class SkinnedTitles : public ::testing::TestWithParam<const wchar_t*> {
protected:
    void SetUp() override {
        ASSERT_TRUE(kittest::SetUpOffscreenClientKit()) << "CORVINA_ROOT is not set";
        // The process id keeps the folder apart from other runs; any leftover copy is removed
        // before the folder is made again.
        root = fs::temp_directory_path() / ("skinnedtitles_" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root);
        // The config folder is copied because `saveSkin` writes to it. The skin folder is only
        // read, so a symlink is enough.
        kittest::CopyInstalledFolder(kittest::InstalledRoot() / "config", root / "config");
        fs::create_directory_symlink(kittest::InstalledRoot() / "skin", root / "skin");
        context.init(root.wstring() + L"/");
        // The skin is saved before any window is created, so each dialog opens under this skin and
        // not the default one.
        context.m_pConfig->saveSkin(kGreenSkin);
    }
    void TearDown() override { fs::remove_all(root); }

    // The window as it shows; the picture belongs to its surface.
    static cairo_surface_t* Render(SkinnedDialog& window) {
        window.GetPaintManager().UpdateLayout();
        uitest::Pump();
        auto* surface = dynamic_cast<ui::OffscreenSurface*>(window.GetSurface());
        // nullptr is returned when the window's surface is not offscreen; the tests treat that as
        // a failure.
        return surface ? surface->Render() : nullptr;
    }

    fs::path root;
    CAppContext context;
};

TEST_P(SkinnedTitles, TheTitleBarShowsTheSkinsBandAndItsTitleReads) {
    SkinnedDialog window(context, GetParam());
    ASSERT_TRUE(window.createHidden({}));
    cairo_surface_t* image = Render(window);
    ASSERT_NE(image, nullptr);
    cairo_surface_t* band = cairo_image_surface_create_from_png(
        (root / "skin" / "backpanel" / ("pf" + std::to_string(kGreenSkin) + ".png")).c_str());
    ASSERT_EQ(cairo_surface_status(band), CAIRO_STATUS_SUCCESS);
    // Both images are sampled at the same point, mid-width and 3 pixels down. Each colour channel
    // may differ by at most 8.
    const int x = cairo_image_surface_get_width(image) / 2;
    const uint32_t shown = uitest::PixelAt(image, x, 3) & 0xFFFFFF;
    const uint32_t skin = uitest::PixelAt(band, x, 3) & 0xFFFFFF;
    cairo_surface_destroy(band);
    for (int shift : {0, 8, 16}) EXPECT_NEAR(shown >> shift & 0xFF, skin >> shift & 0xFF, 8) << std::hex << shown;
    // The first label of the window is its title.
    auto* title = static_cast<ui::CLabelUI*>(window.GetPaintManager().GetRoot()->FindControl(
        [](ui::CControlUI* control) -> ui::CControlUI* {
            // The first visible control that is a label but not a button and has text is taken as
            // the title.
            return control->GetInterface(L"Label") && !control->GetInterface(L"Button") && !control->GetText().empty()
                       ? control
                       : nullptr;
        },
        ui::UIFIND_VISIBLE));
    ASSERT_NE(title, nullptr);
    // A zero text colour means the label sets none, so the paint manager's default font colour is
    // what is drawn.
    const ui::Color ink =
        title->GetTextColor() ? title->GetTextColor() : window.GetPaintManager().GetDefaultFontColor();
    // The title's ink must reach a contrast of at least 3 against the sampled band colour.
    EXPECT_GE(uitest::Contrast(ink & 0xFFFFFF, shown), 3.0) << win::WideToUtf8(title->GetText());
    window.Close(0);
    uitest::Pump();
}

// The window's frame runs whole down its sides and along its foot, in the
// skin's accent: no part of the layout paints over it.
TEST_P(SkinnedTitles, TheFrameRunsWholeRoundTheWindow) {
    SkinnedDialog window(context, GetParam());
    ASSERT_TRUE(window.createHidden({}));
    cairo_surface_t* image = Render(window);
    ASSERT_NE(image, nullptr);
    const int width = cairo_image_surface_get_width(image);
    const int height = cairo_image_surface_get_height(image);
    // The root's border colour is mapped through this skin's accent substitutions, so `frame` is
    // the colour expected after reskinning.
    const uint32_t frame = ui::SubstituteColor(SkinAccentSubstitutes(*context.m_pConfig, kGreenSkin),
                                               window.GetPaintManager().GetRoot()->GetBorderColor()) &
                           0xFFFFFF;
    // Rows start at 40 to skip the title bar and are sampled every 8 pixels down both outermost
    // columns.
    for (int y = 40; y < height; y += 8) {
        EXPECT_EQ(uitest::PixelAt(image, 0, y) & 0xFFFFFF, frame) << "left side at " << y;
        EXPECT_EQ(uitest::PixelAt(image, width - 1, y) & 0xFFFFFF, frame) << "right side at " << y;
    }
    // The 4 pixels at each end of the bottom row are left out of the check.
    for (int x = 4; x < width - 4; x += 8)
        EXPECT_EQ(uitest::PixelAt(image, x, height - 1) & 0xFFFFFF, frame) << "foot at " << x;
    window.Close(0);
    uitest::Pump();
}

// Nothing of the window stays in the default skin's blue: its buttons,
// options, links and figures take the skin's accent.
TEST_P(SkinnedTitles, NoAccentStaysTheDefaultBlue) {
    constexpr uint32_t kDefaultBlue = 0x2B6CD5;
    SkinnedDialog window(context, GetParam());
    ASSERT_TRUE(window.createHidden({}));
    cairo_surface_t* image = Render(window);
    ASSERT_NE(image, nullptr);
    int blue = 0;
    // Every pixel is counted whose colour, without alpha, equals the default blue exactly; a near
    // match is not counted.
    for (int y = 0; y < cairo_image_surface_get_height(image); ++y)
        for (int x = 0; x < cairo_image_surface_get_width(image); ++x)
            blue += (uitest::PixelAt(image, x, y) & 0xFFFFFF) == kDefaultBlue;
    EXPECT_EQ(blue, 0);
    window.Close(0);
    uitest::Pump();
}

INSTANTIATE_TEST_SUITE_P(
    InstalledDialogs, SkinnedTitles,
    ::testing::Values(L"WndUseraAcount.xml", L"WndUserPay.xml", L"WndUserRegister.xml", L"WndEmotuon.xml",
                      L"WndAddMsg.xml", L"WndAutoReply.xml", L"WndBlackList.xml", L"WndCarMall.xml",
                      L"WndCarRefuel.xml", L"WndEditMsg.xml", L"WndExchange.xml", L"WndFindPasswd.xml",
                      L"WndForzenUser.xml", L"WndKickedUser.xml", L"WndMoreProp.xml", L"WndPersonal.xml",
                      L"WndRoomHint.xml", L"WndRoomPasswd.xml", L"WndSettingsHead.xml", L"WndSettingsPasswd.xml",
                      L"WndSettingsPhone.xml", L"WndSettingsRoom.xml", L"WndShowBigSpeak.xml", L"WndShowMass.xml",
                      L"WndShowPri.xml", L"WndShowPrompt.xml", L"WndUserInfo.xml", L"WndShowSkin.xml",
                      L"WndToolTip.xml", L"WndExitApp.xml", L"WndRoomList.xml"),
    [](const ::testing::TestParamInfo<const wchar_t*>& info) {
        // Each test is named after its layout file with everything from the first dot removed, for
        // example "WndUserPay".
        std::string name = win::WideToUtf8(info.param);
        return name.substr(0, name.find('.'));
    });

}  // namespace
