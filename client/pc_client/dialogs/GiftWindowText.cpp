#include "dialogs/GiftWindowText.h"

#include <climits>

namespace gifttext {

namespace {

// The words a count preset may carry behind its number, longest last so that
// a shorter word inside a longer one never leaves a part behind.
constexpr const wchar_t* kPresetWords[] = {
    L"(长久)",   L"(一生)",   L"(一世)",   L"(爱你)",     L"(很溜)",     L"(发发发)",   L"(爱久久)",   L"(要要要)",
    L"(爱爱爱)", L"(赞赞赞)", L"(我爱你)", L"(六六大顺)", L"(财神驾到)", L"(天长地久)", L"(一生一世)",
};

std::optional<int> wholeNumber(std::wstring_view text, bool signAllowed) {
    std::size_t at = signAllowed && text.size() > 1 && text[0] == L'-' ? 1 : 0;
    if (at == text.size() || text.size() - at > 10) return std::nullopt;
    long long value = 0;
    for (std::size_t i = at; i < text.size(); ++i) {
        if (text[i] < L'0' || text[i] > L'9') return std::nullopt;
        value = value * 10 + (text[i] - L'0');
    }
    if (at == 1) value = -value;
    if (value < INT_MIN || value > INT_MAX) return std::nullopt;
    return static_cast<int>(value);
}

}  // namespace

std::wstring countFromPreset(std::wstring text) {
    for (const wchar_t* word : kPresetWords) {
        const std::wstring_view w(word);
        for (auto at = text.find(w); at != std::wstring::npos; at = text.find(w, at)) text.erase(at, w.size());
    }
    return text;
}

std::optional<int> numberAfter(std::wstring_view name, std::wstring_view prefix) {
    if (name.substr(0, prefix.size()) != prefix) return std::nullopt;
    return wholeNumber(name.substr(prefix.size()), false);
}

int countOf(const std::wstring& text) { return wholeNumber(text, true).value_or(0); }

int64_t moneyProduct(std::initializer_list<int64_t> factors) {
    for (int64_t factor : factors) {
        if (factor <= 0) return 0;
    }
    int64_t product = 1;
    for (int64_t factor : factors) {
        if (__builtin_mul_overflow(product, factor, &product)) return INT64_MAX;
    }
    return product;
}

std::optional<Box> fitPicture(int width, int height, int side) {
    if (width <= 0 || height <= 0) return std::nullopt;
    if (width <= side) {
        const int fitted = height <= side ? side : static_cast<int>(int64_t{width} * side / height);
        return Box{fitted, side};
    }
    return Box{side, static_cast<int>(int64_t{height} * side / width)};
}

}  // namespace gifttext
