// The small picture of a gift in the chat lines and the gift lists: what the
// gift's name says (a rose, a sports car, a castle ...), from the emoji font,
// or drawn where the font has none (a zongzi).
#pragma once

#include <string>

namespace gifmaker {

struct GiftIcon {
    static constexpr int kSize = 32;

    static constexpr int kFrames = 6;

    // The PNG bytes of the picture of the gift named `name`.
    static std::string png(const std::string& name);
    // The GIF bytes of the same picture pulsing, kFrames frames.
    static std::string gif(const std::string& name);
    // The PNG bytes of seal `id`'s picture: a round stamp whose colour
    // differs by the seal.
    static std::string seal(int id);
};

}  // namespace gifmaker
