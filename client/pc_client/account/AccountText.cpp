/*
 * Parses numbers typed into the account windows. LeadingNumber reads only leading digits and
 * clamps at the int maximum, while ReadAmount accepts blanks and a sign and returns nullopt
 * instead of clamping when the value does not fit 64 bits.
 */
#include "account/AccountText.h"

#include <climits>
#include <cwctype>

int LeadingNumber(const std::wstring& text) {
    long long value = 0;
    for (wchar_t ch : text) {
        if (ch < L'0' || ch > L'9') break;
        value = value * 10 + (ch - L'0');
        // Checked after every digit, so value never exceeds INT_MAX × 10 + 9, which fits easily in
        // a long long.
        if (value > INT_MAX) return INT_MAX;
    }
    return static_cast<int>(value);
}

std::optional<std::int64_t> ReadAmount(const std::wstring& text) {
    size_t at = 0;
    while (at < text.size() && std::iswspace(text[at])) ++at;
    bool negative = false;
    if (at < text.size() && (text[at] == L'-' || text[at] == L'+')) negative = text[at++] == L'-';
    const size_t digits = at;
    // Magnitudes up to 2^63, so that the smallest number still fits.
    constexpr std::uint64_t kLimit = static_cast<std::uint64_t>(INT64_MAX) + 1;
    std::uint64_t value = 0;
    for (; at < text.size() && text[at] >= L'0' && text[at] <= L'9'; ++at) {
        const auto digit = static_cast<std::uint64_t>(text[at] - L'0');
        // Refuses any digit that would take the magnitude past 2^63. After 922337203685477580, a
        // digit 8 reaches exactly 2^63 and is kept, while a 9 is refused.
        if (value > (kLimit - digit) / 10) return std::nullopt;
        value = value * 10 + digit;
    }
    // A magnitude of exactly 2^63 fits only as a negative number.
    if (at == digits || (!negative && value == kLimit)) return std::nullopt;
    if (negative) return value == kLimit ? INT64_MIN : -static_cast<std::int64_t>(value);
    return static_cast<std::int64_t>(value);
}
