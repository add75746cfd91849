#include "controls/ControlNumbers.h"

#include <climits>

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
        for (auto at = text.find(word); at != std::wstring::npos; at = text.find(word, at)) text.erase(at, word.size());
    }
    return text;
}

std::optional<int> wholeNumber(const std::wstring& text) {
    size_t at = text.size() > 1 && text[0] == L'-' ? 1 : 0;
    if (at == text.size() || text.size() - at > 10) return std::nullopt;
    long long value = 0;
    for (; at < text.size(); ++at) {
        if (text[at] < L'0' || text[at] > L'9') return std::nullopt;
        value = value * 10 + (text[at] - L'0');
    }
    if (text[0] == L'-') value = -value;
    if (value < INT_MIN || value > INT_MAX) return std::nullopt;
    return static_cast<int>(value);
}

std::optional<int> numberAfter(const std::wstring& name, const wchar_t* prefix) {
    const std::wstring wanted(prefix);
    const size_t at = name.find(wanted);
    if (at == std::wstring::npos) return std::nullopt;
    return wholeNumber(name.substr(at + wanted.size()));
}

}  // namespace controlnumbers
