/*
 * Finds word boundaries by converting the text to UTF-8 and asking pango for per-character log
 * attributes, then scanning those attributes from a position. Every call recomputes the attributes
 * for the whole text. Positions are indices into the wide string, and the attribute vector has one
 * more entry than the text, for its end.
 */
#include "platform/uikit/WordBounds.h"

#include <pango/pango.h>

#include <algorithm>
#include <cwctype>
#include <vector>

#include "platform/win/TextCodec.h"

namespace ui {

namespace {

// One entry per character position, the end included.
std::vector<PangoLogAttr> LogAttrs(const std::wstring& text) {
    const std::string utf8 = win::WideToUtf8(text);
    std::vector<PangoLogAttr> attrs(text.size() + 1);
    pango_get_log_attrs(utf8.c_str(), static_cast<int>(utf8.size()), -1, pango_language_get_default(), attrs.data(),
                        static_cast<int>(attrs.size()));
    return attrs;
}

// Whether each character lies inside a word.
std::vector<bool> InWord(const std::vector<PangoLogAttr>& attrs) {
    // Drops the end entry. is_word_end is tested before is_word_start, so a character that ends
    // one word and starts the next counts as inside.
    std::vector<bool> inside(attrs.size() - 1);
    bool word = false;
    for (size_t i = 0; i < inside.size(); ++i) {
        if (attrs[i].is_word_end) word = false;
        if (attrs[i].is_word_start) word = true;
        inside[i] = word;
    }
    return inside;
}

}  // namespace

size_t NextWordEnd(const std::wstring& text, size_t from) {
    if (from >= text.size()) return text.size();
    const std::vector<PangoLogAttr> attrs = LogAttrs(text);
    // Starting one past `from` skips a word end at `from` itself, so repeated calls move forward.
    // Example: in "ab cd", from 2 reaches 5.
    size_t at = from + 1;
    while (at < text.size() && !attrs[at].is_word_end) ++at;
    return at;
}

size_t PreviousWordStart(const std::wstring& text, size_t from) {
    from = std::min(from, text.size());
    if (from == 0) return 0;
    const std::vector<PangoLogAttr> attrs = LogAttrs(text);
    // Example: in "ab cd", from 5 stops at 3, the start of "cd".
    size_t at = from - 1;
    while (at > 0 && !attrs[at].is_word_start) --at;
    return at;
}

std::pair<size_t, size_t> WordAround(const std::wstring& text, size_t index) {
    if (text.empty()) return {0, 0};
    // An index past the end is clamped to the last character. Outside a word, the range grows over
    // neighbours that are also outside words and equally blank or non-blank. Example: in "a  b",
    // index 1 gives {1,3}.
    index = std::min(index, text.size() - 1);
    const std::vector<PangoLogAttr> attrs = LogAttrs(text);
    const std::vector<bool> inside = InWord(attrs);
    size_t first = index;
    size_t last = index + 1;
    if (inside[index]) {
        while (first > 0 && !attrs[first].is_word_start) --first;
        while (last < text.size() && !attrs[last].is_word_end) ++last;
        return {first, last};
    }
    const bool blank = std::iswspace(text[index]) != 0;
    auto same = [&](size_t i) { return !inside[i] && (std::iswspace(text[i]) != 0) == blank; };
    while (first > 0 && same(first - 1)) --first;
    while (last < text.size() && same(last)) ++last;
    return {first, last};
}

}  // namespace ui
