// The one reading of the decimal numbers that control names, user data,
// count presets and typed fields carry.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace controlnumbers {

// The text as a whole decimal int: spaces around it aside, an optional sign,
// then digits; nullopt for anything else, or a number out of range.
std::optional<int> wholeNumber(std::wstring_view text);
// The whole number of `text`, or `fallback` when it holds none.
int numberOr(std::wstring_view text, int fallback);
// The whole number that follows `prefix` in `name`; nullopt without the
// prefix or without such a number.
std::optional<int> numberAfter(std::wstring_view name, std::wstring_view prefix);
// A gift-count preset's text without the words that follow its number
// ("1314(一生一世)" gives "1314"); other text stays as it is.
std::wstring countFromPreset(std::wstring text);

}  // namespace controlnumbers
