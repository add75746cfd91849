// Emoticons blink, dice show their pips, and the build made a picture for
// every emoticon of the catalogue and every face of the die.
#include "ChatPictures.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "platform/picture/GifImage.h"

namespace gifmaker {
namespace {

TEST(ChatPictures, EmoticonsAreBlinkingFaces) {
    auto face = picture::GifImage::decode(ChatPictures::emoticon(7));
    ASSERT_TRUE(face);
    EXPECT_EQ(face->width(), ChatPictures::kEmoticonSize);
    EXPECT_EQ(face->frameCount(), 2);
    EXPECT_NE(ChatPictures::emoticon(1), ChatPictures::emoticon(2));
}

// The pips: groups of touching pixels of the line colour inside the border.
int CountPips(cairo_surface_t* surface) {
    const int n = ChatPictures::kDiceSize;
    const int stride = cairo_image_surface_get_stride(surface);
    std::vector<int> seen(static_cast<size_t>(n * n), 0);
    auto isPip = [&](int x, int y) {
        if (x < 3 || y < 3 || x >= n - 3 || y >= n - 3) return false;
        uint32_t pixel;
        std::memcpy(&pixel, cairo_image_surface_get_data(surface) + y * stride + x * 4, 4);
        return pixel == 0xFF333333u || pixel == 0xFFD92B2Bu;
    };
    int pips = 0;
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            if (!isPip(x, y) || seen[static_cast<size_t>(y * n + x)]) continue;
            ++pips;
            std::vector<std::pair<int, int>> pending{{x, y}};
            while (!pending.empty()) {
                auto [px, py] = pending.back();
                pending.pop_back();
                if (!isPip(px, py) || seen[static_cast<size_t>(py * n + px)]) continue;
                seen[static_cast<size_t>(py * n + px)] = 1;
                pending.insert(pending.end(), {{px + 1, py}, {px - 1, py}, {px, py + 1}, {px, py - 1}});
            }
        }
    return pips;
}

TEST(ChatPictures, DiceShowTheirNumberOfPips) {
    for (int number = 1; number <= 6; ++number) {
        auto die = picture::GifImage::decode(ChatPictures::dice(number));
        ASSERT_TRUE(die) << number;
        EXPECT_EQ(die->width(), ChatPictures::kDiceSize);
        EXPECT_EQ(CountPips(die->frame(0)), number);
    }
}

TEST(ChatPictures, TheInstallationHasEveryEmoticonAndDie) {
    const char* root = std::getenv("CORVINA_ROOT");
    ASSERT_NE(root, nullptr);
    for (const char* name : {"emotion/1.gif", "emotion/224.gif", "icon/1.gif", "icon/6.gif"})
        EXPECT_TRUE(picture::GifImage::load(std::string(root) + "/" + name)) << name;
}

}  // namespace
}  // namespace gifmaker
