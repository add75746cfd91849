// The small picture of a gift in the chat lines and the gift lists: a wrapped
// present whose colours differ by the gift id.
#pragma once

#include <string>

namespace gifmaker {

struct GiftIcon {
    static constexpr int kSize = 32;

    // The PNG bytes of gift `id`'s picture.
    static std::string png(int id);
    // The GIF bytes of the same picture.
    static std::string gif(int id);
    // The PNG bytes of seal `id`'s picture: a round stamp whose colour
    // differs by the seal.
    static std::string seal(int id);
};

}  // namespace gifmaker
