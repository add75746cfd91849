// What the gift windows show alike: money totals that never wrap, and the
// box a gift's picture is shown in.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>

namespace gifttext {

// The product of money figures in 64 bits: INT64_MAX when it would pass it,
// 0 when a factor is below 0.
int64_t moneyProduct(std::initializer_list<int64_t> factors);

// A picture's size fitted to a box of `side`: a narrow picture (width up to
// `side`) gets the box's height, and its own width scaled to that height
// when it is taller than the box, else the box's width; a wider one gets
// the box's width and its height scaled to it. Nullopt for a picture
// without a width or a height.
struct Box {
    int width = 0;
    int height = 0;
    friend bool operator==(const Box&, const Box&) = default;
};
std::optional<Box> fitPicture(int width, int height, int side);

}  // namespace gifttext
