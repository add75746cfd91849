// Readers for attribute values. Numbers outside kMaxMagnitude are refused, so
// a package cannot push a window or a scale factor into overflow.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace sui {

inline constexpr double kMaxMagnitude = 1e6;

std::wstring ToLower(std::wstring_view text);
bool EqualsNoCase(std::wstring_view a, std::wstring_view b);
std::vector<std::wstring> Split(std::wstring_view text, wchar_t separator);
std::wstring Trim(std::wstring_view text);

// One decimal number ("%f"), surrounding blanks allowed; false when there is
// anything else, or when it is not finite or beyond kMaxMagnitude.
bool ParseFloat(std::wstring_view text, float& value);
// "%f,%f": exactly two numbers.
bool ParseFloatPair(std::wstring_view text, float& a, float& b);
// Decimal or "0x" hexadecimal with an optional sign; false on anything else
// or beyond the 64-bit range.
bool ParseInt64(std::wstring_view text, std::int64_t& value);
// As the kit reads integers: what cannot be read gives 0; values beyond the
// 32-bit range are clamped.
int StrToIntEx(std::wstring_view text);
// "#RRGGBB" or "#RRGGBBAA", or "rgb(r,g,b)" / "rgba(r,g,b,a)"; ARGB result.
bool ParseColor(std::wstring_view text, std::uint32_t& argb);

}  // namespace sui
