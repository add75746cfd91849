// What each gift of the demo catalogue shows: the picture of the first word
// of the table that its name contains, a gift box for names the table lacks.
// A picture is an emoji of the font, or one drawn here for a gift the font
// has none of.
#pragma once

#include <cairo.h>

#include <string_view>

namespace emojiart {

inline constexpr char32_t kGiftBox = 0x1F381;
// The drawn pictures: codes past the last of Unicode.
inline constexpr char32_t kZongzi = 0x110000;

char32_t GiftPicture(std::string_view giftName);
// Draws `picture` as large as fits in the box, centred.
void DrawPicture(cairo_t* cr, char32_t picture, double x, double y, double width, double height);

}  // namespace emojiart
