/*
 * Turns attribute text into values: helpers for case, splitting and trimming, then strict parsers
 * that refuse anything beyond the number itself or beyond its range, instead of clamping. The
 * number parsers trim first, so surrounding blanks are accepted. ParseFloatPair and ParseColor
 * build on Split and on the single-value parsers, and they write their outputs only on success.
 * StrToIntEx is the one lenient reader: it gives 0 on failure and clamps to the int range.
 */
#include "platform/sui/AttrValue.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cwctype>
#include <limits>

namespace sui {

// Lowers each wide character on its own through towlower, which follows the current C locale.
std::wstring ToLower(std::wstring_view text) {
    std::wstring out(text);
    for (auto& c : out) c = static_cast<wchar_t>(std::towlower(c));
    return out;
}

bool EqualsNoCase(std::wstring_view a, std::wstring_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::towlower(a[i]) != std::towlower(b[i])) return false;
    return true;
}

// Keeps empty parts: "a,,b" gives three parts, "a," gives "a" and "", and an empty text gives one
// empty part.
std::vector<std::wstring> Split(std::wstring_view text, wchar_t separator) {
    std::vector<std::wstring> parts;
    size_t start = 0;
    while (true) {
        size_t end = text.find(separator, start);
        parts.emplace_back(text.substr(start, end == std::wstring_view::npos ? std::wstring_view::npos : end - start));
        if (end == std::wstring_view::npos) break;
        start = end + 1;
    }
    return parts;
}

std::wstring Trim(std::wstring_view text) {
    size_t b = 0, e = text.size();
    while (b < e && std::iswspace(text[b])) ++b;
    while (e > b && std::iswspace(text[e - 1])) --e;
    return std::wstring(text.substr(b, e - b));
}

// Length is capped at 64 before conversion, and wcstod must consume the whole trimmed text. "inf"
// and "nan" convert but fail isfinite, and "2e6" fails the magnitude check.
bool ParseFloat(std::wstring_view text, float& value) {
    std::wstring t = Trim(text);
    if (t.empty() || t.size() > 64) return false;
    wchar_t* end = nullptr;
    errno = 0;
    double v = std::wcstod(t.c_str(), &end);
    if (end != t.c_str() + t.size() || errno == ERANGE || !std::isfinite(v) || std::fabs(v) > kMaxMagnitude)
        return false;
    value = static_cast<float>(v);
    return true;
}

// Each part is trimmed by ParseFloat, so "1, 2" is accepted; "1,2,3" and "1" are refused.
bool ParseFloatPair(std::wstring_view text, float& a, float& b) {
    auto parts = Split(text, L',');
    if (parts.size() != 2) return false;
    float x = 0, y = 0;
    if (!ParseFloat(parts[0], x) || !ParseFloat(parts[1], y)) return false;
    a = x;
    b = y;
    return true;
}

// The sign comes first, then an optional 0x, so "-0x10" gives -16, while "0x" alone fails at the i
// >= size check.
bool ParseInt64(std::wstring_view text, std::int64_t& value) {
    std::wstring t = Trim(text);
    if (t.empty() || t.size() > 32) return false;
    bool negative = false;
    size_t i = 0;
    if (t[0] == L'-' || t[0] == L'+') {
        negative = t[0] == L'-';
        i = 1;
    }
    int base = 10;
    if (t.size() > i + 1 && t[i] == L'0' && (t[i + 1] == L'x' || t[i + 1] == L'X')) {
        base = 16;
        i += 2;
    }
    if (i >= t.size()) return false;
    unsigned long long magnitude = 0;
    for (; i < t.size(); ++i) {
        wchar_t c = t[i];
        int digit;
        if (c >= L'0' && c <= L'9')
            digit = c - L'0';
        else if (base == 16 && c >= L'a' && c <= L'f')
            digit = c - L'a' + 10;
        else if (base == 16 && c >= L'A' && c <= L'F')
            digit = c - L'A' + 10;
        else
            return false;
        // Checks before multiplying that magnitude * base + digit still fits in unsigned long
        // long.
        if (magnitude > (std::numeric_limits<unsigned long long>::max() - digit) / base) return false;
        magnitude = magnitude * base + digit;
    }
    constexpr auto kMax = static_cast<unsigned long long>(std::numeric_limits<std::int64_t>::max());
    // A negative value may be one larger, so -9223372036854775808 is accepted; the negation is
    // done in unsigned arithmetic, so it never overflows a signed negation.
    if (magnitude > kMax + (negative ? 1 : 0)) return false;
    value = negative ? static_cast<std::int64_t>(0 - magnitude) : static_cast<std::int64_t>(magnitude);
    return true;
}

// "abc" gives 0 and "5000000000" gives INT_MAX.
int StrToIntEx(std::wstring_view text) {
    std::int64_t v = 0;
    if (!ParseInt64(text, v)) return 0;
    if (v > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (v < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(v);
}

bool ParseColor(std::wstring_view text, std::uint32_t& argb) {
    std::wstring t = Trim(text);
    if (!t.empty() && t[0] == L'#' && (t.size() == 7 || t.size() == 9)) {
        std::int64_t v = 0;
        if (!ParseInt64(L"0x" + t.substr(1), v)) return false;
        // "#RRGGBB" gets full alpha; in "#RRGGBBAA" the last byte moves to the top, so "#11223344"
        // gives 0x44112233.
        if (t.size() == 7)
            argb = 0xFF000000u | static_cast<std::uint32_t>(v);
        else
            argb = (static_cast<std::uint32_t>(v) >> 8) | (static_cast<std::uint32_t>(v & 0xFF) << 24);
        return true;
    }
    std::wstring lower = ToLower(t);
    bool alpha = lower.rfind(L"rgba(", 0) == 0;
    // Parts are parsed by ParseInt64, so each may be decimal or 0x hex, but must lie in 0..255;
    // alpha defaults to 255, so "rgb(255,0,0)" gives 0xFFFF0000.
    if ((alpha || lower.rfind(L"rgb(", 0) == 0) && lower.back() == L')') {
        size_t open = lower.find(L'(');
        auto parts = Split(std::wstring_view(lower).substr(open + 1, lower.size() - open - 2), L',');
        if (parts.size() != (alpha ? 4u : 3u)) return false;
        std::uint32_t channels[4] = {0, 0, 0, 255};
        for (size_t i = 0; i < parts.size(); ++i) {
            std::int64_t v = 0;
            if (!ParseInt64(parts[i], v) || v < 0 || v > 255) return false;
            channels[i] = static_cast<std::uint32_t>(v);
        }
        argb = (channels[3] << 24) | (channels[0] << 16) | (channels[1] << 8) | channels[2];
        return true;
    }
    return false;
}

}  // namespace sui
