/*
 * Pins the channel window message numbers at compile time and checks that ToWParam carries a
 * signed 64-bit value through unchanged, both one above 32 bits and a negative one.
 */
#include "channels/ChannelMessages.h"

#include <gtest/gtest.h>

#include <cstdint>

static_assert(WM_CONNECT_LOGIN_SERVICE == 0x2F5D && WM_ROOM_BROADCAST == 0x2F8B);
static_assert(kLastChannelMessage - kFirstChannelMessage + 1 == 47);
static_assert(WM_USER_LOGIN_ERROR == 12129 && WM_CONNECT_ROOM_SERVICE == 12130);
static_assert(WM_ROOM_PROPERTY_SET == 12148 && WM_ROOM_RESERVED == 12164 && WM_RESPONSE_INVITE == 12165);

TEST(ChannelMessages, SixtyFourBitValuesTravelWhole) {
    // 2^32 + 1, so the high 32 bits are not zero.
    const std::int64_t usermoney = 4294967297LL;
    const std::int64_t refund = -5;
    EXPECT_EQ(static_cast<std::int64_t>(ToWParam(usermoney)), usermoney);
    EXPECT_EQ(static_cast<std::int64_t>(ToWParam(refund)), refund);
}
