// Small text rules of the account windows' input.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

// The decimal value of the text's leading digits; 0 when there are none,
// the largest int when they run past it.
int LeadingNumber(const std::wstring& text);

// An amount typed into an edit: blanks, a sign and decimal digits, what
// follows them left aside; nullopt when there are no digits or the number
// does not fit 64 bits.
std::optional<std::int64_t> ReadAmount(const std::wstring& text);

// Mobile numbers are 11 characters, whatever they are.
inline bool IsMobileNumberLength(const std::wstring& number) { return number.size() == 11; }

// Passwords shorter than this are refused.
inline constexpr size_t kMinPasswordLength = 6;
