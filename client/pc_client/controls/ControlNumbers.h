// Reading the numbers that control names, user data and count presets carry.
#pragma once

#include <optional>
#include <string>

namespace controlnumbers {

// The text as a whole decimal int (an optional minus sign, then digits);
// nullopt for anything else, or a number out of range.
std::optional<int> wholeNumber(const std::wstring& text);
// The whole number that follows `prefix` in `name`; nullopt without the
// prefix or without such a number.
std::optional<int> numberAfter(const std::wstring& name, const wchar_t* prefix);
// A gift-count preset's text without the words that follow its number
// ("1314(一生一世)" gives "1314"); other text stays as it is.
std::wstring countFromPreset(std::wstring text);

}  // namespace controlnumbers
