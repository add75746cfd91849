/*
 * Parses decimal text strictly into ints and strips gift-count preset labels. numberOr and
 * numberAfter both go through wholeNumber, so they share its trimming, sign and range rules.
 */
#include "controls/ControlNumbers.h"

#include <climits>
#include <cwctype>

namespace controlnumbers {

namespace {

// Words that follow the number of a gift-count preset.
constexpr const wchar_t* kCountPresetLabels[] = {
    L"(长久)",   L"(一生)",   L"(一世)",   L"(爱你)",     L"(很溜)",     L"(发发发)",   L"(爱久久)",   L"(要要要)",
    L"(爱爱爱)", L"(赞赞赞)", L"(我爱你)", L"(六六大顺)", L"(财神驾到)", L"(天长地久)", L"(一生一世)",
};

}  // namespace

std::wstring countFromPreset(std::wstring text) {
    for (const wchar_t* label : kCountPresetLabels) {
        const std::wstring word(label);
        // Each search resumes at the erase point, so repeated copies of a label all go:
        // "520(爱你)(爱你)" gives "520".
        for (auto at = text.find(word); at != std::wstring::npos; at = text.find(word, at)) text.erase(at, word.size());
    }
    return text;
}

std::optional<int> wholeNumber(std::wstring_view text) {
    while (!text.empty() && std::iswspace(text.front())) text.remove_prefix(1);
    while (!text.empty() && std::iswspace(text.back())) text.remove_suffix(1);
    // The sign is noted before it is stripped, so a lone "-" or "+" leaves nothing and gives
    // nullopt.
    const bool negative = !text.empty() && text.front() == L'-';
    if (!text.empty() && (text.front() == L'-' || text.front() == L'+')) text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    long long value = 0;
    for (const wchar_t digit : text) {
        if (digit < L'0' || digit > L'9') return std::nullopt;
        value = value * 10 + (digit - L'0');
        // Stopping just past INT_MAX + 1 keeps the long long from overflowing, while "-2147483648"
        // still gets through.
        if (value > static_cast<long long>(INT_MAX) + 1) return std::nullopt;
    }
    if (negative) value = -value;
    // This rejects "+2147483648", whose magnitude passed the loop bound only because it equals
    // that of INT_MIN.
    if (value < INT_MIN || value > INT_MAX) return std::nullopt;
    return static_cast<int>(value);
}

int numberOr(std::wstring_view text, int fallback) { return wholeNumber(text).value_or(fallback); }

std::optional<int> numberAfter(std::wstring_view name, std::wstring_view prefix) {
    // Only the first occurrence of the prefix counts, and the rest must be a whole number:
    // "seat12" with "seat" gives 12, while "seat12a" gives nullopt.
    const size_t at = name.find(prefix);
    if (at == std::wstring_view::npos) return std::nullopt;
    return wholeNumber(name.substr(at + prefix.size()));
}

}  // namespace controlnumbers
