/*
 * Reads typed ids as ints: spaces around the text are trimmed, and the rest must be an optional
 * sign followed only by decimal digits and fit an int, else the result is 0.
 */
#include "dialogs/DecimalText.h"

#include <cerrno>
#include <climits>
#include <cwchar>
#include <cwctype>

int DecimalOrZero(const std::wstring& text) {
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && std::iswspace(text[begin])) ++begin;
    while (end > begin && std::iswspace(text[end - 1])) --end;
    const std::wstring trimmed = text.substr(begin, end - begin);
    std::size_t digits = trimmed.empty() || (trimmed[0] != L'-' && trimmed[0] != L'+') ? 0 : 1;
    // Empty text or a lone sign such as "-" has no digits and gives 0.
    if (digits == trimmed.size()) return 0;
    for (std::size_t i = digits; i < trimmed.size(); ++i) {
        if (trimmed[i] < L'0' || trimmed[i] > L'9') return 0;
    }
    errno = 0;
    const long long value = std::wcstoll(trimmed.c_str(), nullptr, 10);
    if (errno == ERANGE || value < INT_MIN || value > INT_MAX) return 0;
    return static_cast<int>(value);
}
