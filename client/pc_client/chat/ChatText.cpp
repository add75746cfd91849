/*
 * Turns plain values into HTML-safe chat text and reads leading numbers from chat fields.
 */
#include "chat/ChatText.h"

#include <climits>
#include <cstdint>

std::wstring EscapeChatText(const std::wstring& text) {
    std::wstring out;
    out.reserve(text.size());
    for (wchar_t c : text) {
        switch (c) {
            case L'&':
                out += L"&amp;";
                break;
            case L'<':
                out += L"&lt;";
                break;
            case L'>':
                out += L"&gt;";
                break;
            case L'"':
                out += L"&quot;";
                break;
            case L'\'':
                out += L"&#39;";
                break;
            case L'{':
                out += L"&#123;";
                break;
            default:
                out += c;
                break;
        }
    }
    return out;
}

int ChatNumber(const std::wstring& text) {
    // A 64-bit accumulator lets the overflow test run after each digit: even 2147483647 * 10 + 9
    // stays far inside the int64 range.
    int64_t value = 0;
    for (wchar_t c : text) {
        if (c < L'0' || c > L'9') break;
        value = value * 10 + (c - L'0');
        // For example, "2147483648" passes INT_MAX on its last digit and yields 0, not a wrapped
        // value, while "12ab" yields 12.
        if (value > INT_MAX) return 0;
    }
    return static_cast<int>(value);
}
