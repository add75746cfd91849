// What the gift windows read and show alike: count presets with their words,
// numbers that follow a prefix in a control name, money totals that never
// wrap, and the box a gift's picture is shown in.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace gifttext {

// A count preset's text without the words behind its number ("1314(一生一世)"
// gives "1314"); other text stays as it is.
std::wstring countFromPreset(std::wstring text);

// The whole decimal number (digits only, within the int range) that makes up
// the rest of `name` after `prefix`; nullopt when `name` does not start with
// the prefix or the rest is anything else.
std::optional<int> numberAfter(std::wstring_view name, std::wstring_view prefix);

// The text as a whole decimal number (an optional minus sign and digits,
// within the int range); 0 for anything else.
int countOf(const std::wstring& text);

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
