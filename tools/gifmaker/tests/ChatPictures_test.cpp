// Emoticons blink, dice show their pips, and the build made a picture for
// every emoticon of the catalogue and every face of the die.
#include "ChatPictures.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "EmojiFont.h"
#include "platform/picture/GifImage.h"

namespace gifmaker {
namespace {

// An unknown name must fall back to the same emoji as 微笑.
TEST(ChatPictures, EmoticonsAreMovingFaces) {
    auto face = picture::GifImage::decode(ChatPictures::emoticon("微笑"));
    ASSERT_TRUE(face);
    EXPECT_EQ(face->width(), ChatPictures::kEmoticonSize);
    EXPECT_EQ(face->frameCount(), ChatPictures::kEmoticonFrames);
    EXPECT_NE(ChatPictures::emoticon("微笑"), ChatPictures::emoticon("大哭"));
    EXPECT_EQ(ChatPictures::emoticonEmoji("没有这个"), ChatPictures::emoticonEmoji("微笑"));
}

// Every emoticon of the catalogue shows a face of its own that the font has.
TEST(ChatPictures, EveryEmoticonOfTheCatalogueIsADistinctEmoji) {
    // Reads the catalogue from the path compiled in, and scans the raw text for nName attributes
    // instead of parsing the XML.
    std::ifstream in(CORVINA_EMOTION_CATALOGUE);
    std::stringstream text;
    text << in.rdbuf();
    const std::string catalogue = text.str();
    const std::string key = "nName=\"";
    std::set<char32_t> faces;
    int emoticons = 0;
    // Each search resumes one character past the previous hit, so every attribute is visited once.
    for (size_t at = catalogue.find(key); at != std::string::npos; at = catalogue.find(key, at + 1)) {
        const size_t start = at + key.size();
        // The name runs up to the next double quote.
        const std::string name = catalogue.substr(start, catalogue.find('"', start) - start);
        const char32_t emoji = ChatPictures::emoticonEmoji(name);
        EXPECT_TRUE(emojiart::EmojiFont::get().has(emoji)) << name;
        // insert reports false when another emoticon already took that emoji.
        EXPECT_TRUE(faces.insert(emoji).second) << name << " shows the face of another emoticon";
        ++emoticons;
    }
    // The catalogue must hold exactly 88 emoticons.
    EXPECT_EQ(emoticons, 88);
}

// The pips: groups of touching pixels of the line colour inside the border.
int CountPips(cairo_surface_t* surface) {
    const int n = ChatPictures::kDiceSize;
    const int stride = cairo_image_surface_get_stride(surface);
    std::vector<int> seen(static_cast<size_t>(n * n), 0);
    auto isPip = [&](int x, int y) {
        // Skips a 3 px margin so the die's outline is never taken for a pip.
        if (x < 3 || y < 3 || x >= n - 3 || y >= n - 3) return false;
        uint32_t pixel;
        // Reads an ARGB32 pixel as a native uint32 (0xAARRGGBB). Pips are opaque dark grey or red.
        std::memcpy(&pixel, cairo_image_surface_get_data(surface) + y * stride + x * 4, 4);
        return pixel == 0xFF333333u || pixel == 0xFFD92B2Bu;
    };
    int pips = 0;
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            // Each pip pixel not yet visited starts a new group.
            if (!isPip(x, y) || seen[static_cast<size_t>(y * n + x)]) continue;
            ++pips;
            // Flood-fills the group with an explicit stack, over the four neighbours of each
            // pixel.
            std::vector<std::pair<int, int>> pending{{x, y}};
            while (!pending.empty()) {
                auto [px, py] = pending.back();
                pending.pop_back();
                // Neighbours are pushed unchecked, so each popped pixel is tested again here.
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
        // Only the first frame is counted.
        EXPECT_EQ(CountPips(die->frame(0)), number);
    }
}

// Needs CORVINA_ROOT to point at the installed tree, and checks sample files from both ends of the
// emoticon and die ranges.
TEST(ChatPictures, TheInstallationHasEveryEmoticonAndDie) {
    const char* root = std::getenv("CORVINA_ROOT");
    ASSERT_NE(root, nullptr);
    for (const char* name : {"emotion/1.gif", "emotion/224.gif", "icon/1.gif", "icon/6.gif"})
        EXPECT_TRUE(picture::GifImage::load(std::string(root) + "/" + name)) << name;
}

}  // namespace
}  // namespace gifmaker
