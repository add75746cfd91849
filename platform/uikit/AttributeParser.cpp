/*
 * Turns skin attribute strings into integers, flags, rectangles, sizes, ARGB colours, name/value
 * lists and picture specs. ParseRect and ParseSize go through ParseInts, which splits on commas
 * and hands each part to ParseInt, so unreadable parts become 0. ParseImage takes either a bare
 * file name or a list read by ParseAttributeList. ParseColor returns nullopt on bad input, while
 * the other parsers fall back to defaults.
 */
#include "platform/uikit/AttributeParser.h"

#include <cwctype>

namespace ui {
namespace {

std::wstring_view Trim(std::wstring_view text) {
    while (!text.empty() && std::iswspace(text.front())) text.remove_prefix(1);
    while (!text.empty() && std::iswspace(text.back())) text.remove_suffix(1);
    return text;
}

// Reads the comma-separated integers of `text` into `out`, at most `count`.
void ParseInts(std::wstring_view text, int* out, int count) {
    // Stops after count values and ignores the rest. Parts that are absent leave out untouched,
    // which is why callers pre-zero it: "1,2,3" as a rect gives 1,2,3,0, and "1,,3" gives 1,0,3.
    int index = 0;
    size_t pos = 0;
    // Allowing pos == size lets a trailing comma still yield an empty last part, so "5," reads 5
    // and then 0.
    while (index < count && pos <= text.size()) {
        size_t comma = text.find(L',', pos);
        std::wstring_view part = text.substr(pos, comma == std::wstring_view::npos ? text.npos : comma - pos);
        out[index++] = ParseInt(part);
        if (comma == std::wstring_view::npos) break;
        pos = comma + 1;
    }
}

}  // namespace

int ParseInt(std::wstring_view text, int fallback) {
    text = Trim(text);
    // Blank text, or text with no digit after the optional sign, returns fallback. Trailing
    // non-digits are ignored, so "12px" gives 12.
    if (text.empty()) return fallback;
    bool negative = false;
    size_t i = 0;
    if (text[0] == L'-' || text[0] == L'+') {
        negative = text[0] == L'-';
        i = 1;
    }
    if (i >= text.size() || !std::iswdigit(text[i])) return fallback;
    long long value = 0;
    for (; i < text.size() && std::iswdigit(text[i]); ++i) {
        value = value * 10 + (text[i] - L'0');
        // Clamping to 2147483647 while accumulating keeps the long long from overflowing. A
        // negative result therefore bottoms out at -2147483647.
        if (value > 0x7FFFFFFF) value = 0x7FFFFFFF;
    }
    return static_cast<int>(negative ? -value : value);
}

bool ParseBool(std::wstring_view text) {
    text = Trim(text);
    // Only these exact spellings count as true; "yes" or "on" give false.
    return text == L"true" || text == L"TRUE" || text == L"True" || text == L"1";
}

Rect ParseRect(std::wstring_view text) {
    int v[4] = {0, 0, 0, 0};
    ParseInts(text, v, 4);
    return {v[0], v[1], v[2], v[3]};
}

Size ParseSize(std::wstring_view text) {
    int v[2] = {0, 0};
    ParseInts(text, v, 2);
    return {v[0], v[1]};
}

std::optional<Color> ParseColor(std::wstring_view text) {
    text = Trim(text);
    if (!text.empty() && text[0] == L'#') {
        text.remove_prefix(1);
    } else if (text.size() > 1 && text[0] == L'0' && (text[1] == L'x' || text[1] == L'X')) {
        text.remove_prefix(2);
    }
    // One to eight hex digits are accepted after the prefix; more would not fit in 32 bits.
    if (text.empty() || text.size() > 8) return std::nullopt;
    uint32_t value = 0;
    for (wchar_t c : text) {
        if (!std::iswxdigit(c)) return std::nullopt;
        value = value * 16 + static_cast<uint32_t>(c <= L'9' ? c - L'0' : (std::towlower(c) - L'a' + 10));
    }
    // Six digits or fewer get opaque alpha: "#102030" becomes 0xFF102030 and "#12" becomes
    // 0xFF000012, while eight digits keep their own alpha.
    if (text.size() <= 6) value |= 0xFF000000u;
    return value;
}

std::vector<std::pair<std::wstring, std::wstring>> ParseAttributeList(std::wstring_view text) {
    std::vector<std::pair<std::wstring, std::wstring>> pairs;
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && std::iswspace(text[i])) ++i;
        size_t nameStart = i;
        while (i < text.size() && text[i] != L'=' && !std::iswspace(text[i])) ++i;
        std::wstring name(text.substr(nameStart, i - nameStart));
        while (i < text.size() && std::iswspace(text[i])) ++i;
        // A name without '=' ends parsing, and the rest of the text is dropped.
        if (i >= text.size() || text[i] != L'=') break;
        ++i;
        while (i < text.size() && std::iswspace(text[i])) ++i;
        if (i >= text.size()) break;
        wchar_t quote = text[i];
        std::wstring value;
        if (quote == L'\'' || quote == L'"') {
            // An unterminated quote takes the rest of the text as the value; i then passes the end
            // and the loop stops.
            size_t end = text.find(quote, i + 1);
            if (end == std::wstring_view::npos) end = text.size();
            value.assign(text.substr(i + 1, end - i - 1));
            // i lands just past the closing quote, so no blank is needed before the next name:
            // "a='1'b='2'" gives two pairs.
            i = end + 1;
        } else {
            size_t start = i;
            while (i < text.size() && !std::iswspace(text[i])) ++i;
            value.assign(text.substr(start, i - start));
        }
        // An empty name, as in "=x", is skipped, but its value is still consumed.
        if (!name.empty()) pairs.emplace_back(std::move(name), std::move(value));
    }
    return pairs;
}

ImageSpec ParseImage(std::wstring_view text) {
    ImageSpec spec;
    std::wstring_view trimmed = Trim(text);
    // With no '=' anywhere, the whole trimmed text is the file name, blanks included.
    if (trimmed.find(L'=') == std::wstring_view::npos) {
        spec.file.assign(trimmed);
        return spec;
    }
    for (auto& [name, value] : ParseAttributeList(trimmed)) {
        // Keys apply in order, so a later key overrides an earlier one, and "file" and "res" set
        // the same field. Unknown keys are ignored.
        if (name == L"file" || name == L"res") {
            spec.file = value;
        } else if (name == L"source") {
            spec.source = ParseRect(value);
            spec.hasSource = true;
        } else if (name == L"corner") {
            spec.corner = ParseRect(value);
        } else if (name == L"dest") {
            spec.dest = ParseRect(value);
            spec.hasDest = true;
        } else if (name == L"fade") {
            // An unreadable fade falls back to 255.
            spec.fade = ParseInt(value, 255);
        } else if (name == L"hole") {
            spec.hole = ParseBool(value);
        }
    }
    return spec;
}

}  // namespace ui
