#include "chat/GiftText.h"

#include <climits>
#include <cwchar>
#include <limits>

std::wstring BarePictureName(const std::wstring& name)
{
    if (name.empty() || name == L"." || name == L"..")
        return std::wstring();
    for (wchar_t c : name) {
        if (c == L'/' || c == L'\\' || c == L':' || c == L'{' || c < 0x20 || c == 0x7F)
            return std::wstring();
    }
    return name;
}

int64_t SaturatingSum(int64_t a, int64_t b)
{
    int64_t sum = 0;
    if (!__builtin_add_overflow(a, b, &sum))
        return sum;
    return b > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
}

std::wstring MultiplierPiece(int rate, int count)
{
    wchar_t text[128];
    std::swprintf(text, 128, L"%d倍<SPAN style=\"COLOR:#FF0000;FONT-WEIGHT:BOLD\">%d</SPAN>次,", rate, count);
    return text;
}

namespace {

// A signed decimal at `at`, moving past it; false when there are no digits.
bool ReadNumber(const std::wstring& text, size_t& at, int& value)
{
    size_t i = at;
    bool negative = false;
    if (i < text.size() && (text[i] == L'-' || text[i] == L'+'))
        negative = text[i++] == L'-';
    const size_t digits = i;
    int64_t number = 0;
    while (i < text.size() && text[i] >= L'0' && text[i] <= L'9') {
        if (number <= INT_MAX)
            number = number * 10 + (text[i] - L'0');
        ++i;
    }
    if (i == digits)
        return false;
    if (negative)
        number = -number;
    value = static_cast<int>(number > INT_MAX ? INT_MAX : number < INT_MIN ? INT_MIN : number);
    at = i;
    return true;
}

} // namespace

std::wstring MultiplierTextOf(const std::wstring& winList, size_t maxPieces)
{
    std::wstring out;
    size_t pieces = 0;
    size_t start = 0;
    while (start < winList.size() && pieces < maxPieces) {
        size_t end = winList.find(L'|', start);
        if (end == std::wstring::npos)
            end = winList.size();
        const std::wstring piece = winList.substr(start, end - start);
        size_t at = 0;
        int rate = 0;
        int count = 0;
        if (ReadNumber(piece, at, rate) && ++at < piece.size() && ReadNumber(piece, at, count)) {
            out += MultiplierPiece(rate, count);
            ++pieces;
        }
        start = end + 1;
    }
    return out;
}

bool SplitLinkFields(std::string_view argument, size_t count, std::vector<std::string>& fields)
{
    fields.clear();
    if (count == 0)
        return false;
    size_t start = 0;
    for (size_t i = 0; i + 1 < count; ++i) {
        const size_t comma = argument.find(',', start);
        if (comma == std::string_view::npos) {
            fields.clear();
            return false;
        }
        fields.emplace_back(argument.substr(start, comma - start));
        start = comma + 1;
    }
    const size_t slash = argument.find('/', start);
    fields.emplace_back(argument.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start));
    return true;
}

int LinkNumber(std::string_view field)
{
    size_t i = 0;
    while (i < field.size() && (field[i] == ' ' || (field[i] >= '\t' && field[i] <= '\r')))
        ++i;
    bool negative = false;
    if (i < field.size() && (field[i] == '-' || field[i] == '+'))
        negative = field[i++] == '-';
    int64_t number = 0;
    for (; i < field.size() && field[i] >= '0' && field[i] <= '9'; ++i) {
        number = number * 10 + (field[i] - '0');
        if (number > static_cast<int64_t>(INT_MAX) + 1)
            number = static_cast<int64_t>(INT_MAX) + 1;
    }
    if (negative)
        number = -number;
    return static_cast<int>(number > INT_MAX ? INT_MAX : number < INT_MIN ? INT_MIN : number);
}
