#include "account/AccountText.h"

#include <climits>

int LeadingNumber(const std::wstring& text) {
    long long value = 0;
    for (wchar_t ch : text) {
        if (ch < L'0' || ch > L'9') break;
        value = value * 10 + (ch - L'0');
        if (value > INT_MAX) return INT_MAX;
    }
    return static_cast<int>(value);
}
