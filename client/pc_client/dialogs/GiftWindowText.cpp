/*
 * Money products that stop at INT64_MAX instead of wrapping, and a picture's size fitted to a
 * square box.
 */
#include "dialogs/GiftWindowText.h"

#include <climits>

namespace gifttext {

int64_t moneyProduct(std::initializer_list<int64_t> factors) {
    for (int64_t factor : factors) {
        if (factor <= 0) return 0;
    }
    int64_t product = 1;
    for (int64_t factor : factors) {
        if (__builtin_mul_overflow(product, factor, &product)) return INT64_MAX;
    }
    return product;
}

std::optional<Box> fitPicture(int width, int height, int side) {
    if (width <= 0 || height <= 0) return std::nullopt;
    if (width <= side) {
        // With side 40, a 30×60 picture gets width 30*40/60 = 20 and height 40, and a 30×20
        // picture gets 40×40.
        const int fitted = height <= side ? side : static_cast<int>(int64_t{width} * side / height);
        return Box{fitted, side};
    }
    return Box{side, static_cast<int>(int64_t{height} * side / width)};
}

}  // namespace gifttext
