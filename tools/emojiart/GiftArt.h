// What each gift of the demo catalogue shows: the emoji of the first word of
// the table that its name contains, a gift box for names the table lacks.
#pragma once

#include <string_view>

namespace emojiart {

inline constexpr char32_t kGiftBox = 0x1F381;

char32_t GiftEmoji(std::string_view giftName);

}  // namespace emojiart
