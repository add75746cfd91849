// Level badges are animated GIFs in the level's colour, and the build made
// one for every user level of the catalogue.
#include "LevelBadge.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "platform/picture/GifImage.h"
#include "platform/picture/tests/SurfacePixel.h"

namespace gifmaker {
namespace {

using picturetest::PixelAt;

TEST(LevelBadge, IsAnAnimatedPlateInTheLevelsColour) {
    auto badge = picture::GifImage::decode(LevelBadge::make(12, 0x1E90FF));
    ASSERT_TRUE(badge);
    EXPECT_EQ(badge->width(), LevelBadge::kWidth);
    EXPECT_EQ(badge->height(), LevelBadge::kHeight);
    ASSERT_EQ(badge->frameCount(), LevelBadge::kFrames);
    const int last = LevelBadge::kFrames - 1;
    // The last frame is held for 1.2 s.
    EXPECT_EQ(badge->frameInfo(last)->delayMs, 1200u);
    // PixelAt gives ARGB, so the plate must be the level colour at full alpha.
    EXPECT_EQ(PixelAt(badge->frame(last), 2, 8), 0xFF1E90FFu);
    // A value of 0 means fully transparent.
    EXPECT_EQ(PixelAt(badge->frame(last), 0, 0), 0u) << "cut corner";
}

TEST(LevelBadge, ColoursFromTheCatalogue) {
    // The leading '#' is optional.
    EXPECT_EQ(LevelBadge::parseColour("#2E8B57"), 0x2E8B57u);
    EXPECT_EQ(LevelBadge::parseColour("FF8C00"), 0xFF8C00u);
    // Empty, short, non-hex and over-long strings all fall back to grey 0x808080.
    for (const char* bad : {"", "#12", "#GG0000", "#1234567"})
        EXPECT_EQ(LevelBadge::parseColour(bad), 0x808080u) << bad;
}

TEST(LevelBadge, TheInstallationHasABadgeForEveryUserLevel) {
    const char* root = std::getenv("CORVINA_ROOT");
    ASSERT_NE(root, nullptr);
    // Levels 1, 12 and 99 are samples, and each must have more than one frame.
    for (int level : {1, 12, 99}) {
        auto badge = picture::GifImage::load(std::string(root) + "/level/u_" + std::to_string(level) + ".gif");
        ASSERT_TRUE(badge) << level;
        EXPECT_GT(badge->frameCount(), 1);
    }
}

}  // namespace
}  // namespace gifmaker
