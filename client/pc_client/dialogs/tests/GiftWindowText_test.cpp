/*
 * Checks two gift-window helpers. moneyProduct multiplies in 64 bits, stops at INT64_MAX and gives
 * 0 when any factor is zero or negative. fitPicture scales a picture into a square of the given
 * side, keeping its shape, and gives nothing for a zero dimension.
 */
#include "dialogs/GiftWindowText.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

using gifttext::Box;

TEST(GiftWindowText, MoneyTotalsNeverWrap) {
    EXPECT_EQ(3000, gifttext::moneyProduct({3, 10, 100}));
    // 9999 x 2,000,000,000 x 3 wraps in 32 bits; here it is whole.
    EXPECT_EQ(int64_t{59994000000000}, gifttext::moneyProduct({9999, 2000000000, 3}));
    EXPECT_EQ(INT64_MAX, gifttext::moneyProduct({INT_MAX, INT_MAX, INT_MAX, 5}));
    EXPECT_EQ(0, gifttext::moneyProduct({INT_MAX, INT_MAX, INT_MAX, 0}));
    EXPECT_EQ(0, gifttext::moneyProduct({3, -10, 100}));
}

TEST(GiftWindowText, PicturesFitTheirBox) {
    const struct {
        int width, height, side;
        std::optional<Box> box;
    } cases[] = {{40, 40, 68, Box{68, 68}},  {40, 40, 58, Box{58, 58}},  {68, 68, 68, Box{68, 68}},
                 {34, 136, 68, Box{17, 68}}, {136, 34, 68, Box{68, 17}}, {100, 50, 58, Box{58, 29}},
                 {0, 40, 68, std::nullopt},  {40, 0, 68, std::nullopt}};
    for (const auto& c : cases)
        EXPECT_EQ(c.box, gifttext::fitPicture(c.width, c.height, c.side)) << c.width << "x" << c.height;
}

}  // namespace
