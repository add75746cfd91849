/*
 * Cuts the change notes at commas and numbers the pieces, one line each.
 */
#include "HintList.h"

std::vector<std::wstring> SplitHintList(const std::wstring& text) {
    std::vector<std::wstring> pieces;
    std::size_t start = 0;
    // For "a,,b," the loop gives "a", "", "b"; the empty rest after the last comma adds nothing,
    // so there are three pieces.
    for (std::size_t comma = text.find(L','); comma != std::wstring::npos; comma = text.find(L',', start)) {
        pieces.push_back(text.substr(start, comma - start));
        start = comma + 1;
    }
    if (start < text.size()) pieces.push_back(text.substr(start));
    return pieces;
}

std::wstring NumberedHints(const std::wstring& text) {
    std::wstring lines;
    int number = 0;
    // The separator is the full-width colon, not ':'.
    for (const std::wstring& piece : SplitHintList(text)) lines += std::to_wstring(++number) + L"：" + piece + L"\n";
    return lines;
}
