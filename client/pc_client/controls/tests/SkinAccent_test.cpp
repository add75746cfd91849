// The layouts' accent under each installed skin: it sits with the skin's
// band as the default blue sits with the default skin's band.
#include "controls/SkinAccent.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "config/AppConfig.h"
#include "controls/tests/OffscreenClientKit.h"
#include "core/AppContext.h"
#include "platform/uikit/AttributeParser.h"

namespace {

constexpr ui::Color kDefaultBlue = 0x2B6CD5;
constexpr int kSkinCount = 28;

class SkinAccent : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(kittest::SetUpOffscreenClientKit()) << "CORVINA_ROOT is not set";
        context.init(kittest::InstalledRoot().wstring() + L"/");
    }

    // The colour of the skin's band where a title bar's text stands.
    ui::Color band(int skin) {
        const std::wstring file = ui::ParseImage(context.m_pConfig->getSkinFrameAttr(skin)).file;
        cairo_surface_t* picture = cairo_image_surface_create_from_png(std::string(file.begin(), file.end()).c_str());
        EXPECT_EQ(cairo_surface_status(picture), CAIRO_STATUS_SUCCESS) << "skin " << skin;
        cairo_surface_flush(picture);
        const ui::Color colour = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(picture) +
                                                                   17 * cairo_image_surface_get_stride(picture))[0] &
                                 0xFFFFFF;
        cairo_surface_destroy(picture);
        return colour;
    }

    static int farthest(ui::Color a, ui::Color b) {
        int most = 0;
        for (int shift : {0, 8, 16}) most = std::max(most, std::abs(int(a >> shift & 0xFF) - int(b >> shift & 0xFF)));
        return most;
    }

    CAppContext context;
};

TEST_F(SkinAccent, TheDefaultSkinKeepsTheLayoutsColours) {
    EXPECT_TRUE(SkinAccentSubstitutes(*context.m_pConfig, kLayoutSkin).empty());
}

TEST_F(SkinAccent, EveryOtherSkinMovesTheAccentToItsBand) {
    const int defaultGap = farthest(kDefaultBlue, band(kLayoutSkin));
    for (int skin = 0; skin < kSkinCount; ++skin) {
        if (skin == kLayoutSkin) continue;
        const ui::ColorSubstitutes substitutes = SkinAccentSubstitutes(*context.m_pConfig, skin);
        const auto accent = substitutes.find(kDefaultBlue);
        ASSERT_NE(accent, substitutes.end()) << "skin " << skin;
        EXPECT_NE(accent->second, kDefaultBlue) << "skin " << skin;
        EXPECT_LE(farthest(accent->second, band(skin)), defaultGap + 4)
            << "skin " << skin << std::hex << " accent " << accent->second;
        // The hot and pushed shades move with it.
        for (ui::Color shade : {0x3A7BE0u, 0x2058B8u}) EXPECT_TRUE(substitutes.count(shade)) << "skin " << skin;
    }
}

// A skin without its frame picture leaves the layouts' colours.
TEST_F(SkinAccent, ASkinWithoutItsPictureKeepsTheLayoutsColours) {
    EXPECT_TRUE(SkinAccentSubstitutes(*context.m_pConfig, kSkinCount + 5).empty());
}

}  // namespace
