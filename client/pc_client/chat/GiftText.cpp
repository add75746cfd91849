/*
 * Builds the pieces of gift notices from wire values: it vets picture names, adds 64-bit sums
 * without wrapping, turns a win list into multiplier pieces, and splits and reads link arguments.
 * MultiplierTextOf and LinkNumber both read through ReadNumber, so oversized numbers are held at
 * the int limits.
 */
#include "chat/GiftText.h"

#include "core/AppDownload.h"

#include <climits>
#include <cwchar>
#include <limits>

std::wstring BarePictureName(const std::wstring& name) {
    // ':' and '{' too: a name must not read as a scheme or a folder placeholder.
    if (!CAppDownload::isPlainFileName(name) || name.find_first_of(L":{") != std::wstring::npos) return std::wstring();
    return name;
}

int64_t SaturatingSum(int64_t a, int64_t b) {
    int64_t sum = 0;
    // On overflow both operands share a sign, so the sign of b tells which end of the range to
    // return.
    if (!__builtin_add_overflow(a, b, &sum)) return sum;
    return b > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
}

std::wstring MultiplierPiece(int rate, int count) {
    // Even two INT_MIN values make a piece of 77 characters, so the 128-wide buffer does not
    // truncate it.
    wchar_t text[128];
    std::swprintf(text, 128, L"%d倍<SPAN style=\"COLOR:#FF0000;FONT-WEIGHT:BOLD\">%d</SPAN>次,", rate, count);
    return text;
}

namespace {

// A signed decimal at `at`, held at the int limits, moving past it; false
// when there are no digits.
template <class Text>
bool ReadNumber(const Text& text, size_t& at, int& value) {
    size_t i = at;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    const size_t digits = i;
    int64_t number = 0;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
        // Digits past INT_MAX are still consumed but no longer added, so a long run cannot
        // overflow and the position still moves past it.
        if (number <= INT_MAX) number = number * 10 + (text[i] - '0');
        ++i;
    }
    if (i == digits) return false;
    if (negative) number = -number;
    value = static_cast<int>(number > INT_MAX ? INT_MAX : number < INT_MIN ? INT_MIN : number);
    at = i;
    return true;
}

}  // namespace

std::wstring MultiplierTextOf(const std::wstring& winList, size_t maxPieces) {
    std::wstring out;
    size_t pieces = 0;
    size_t start = 0;
    while (start < winList.size() && pieces < maxPieces) {
        size_t end = winList.find(L'|', start);
        if (end == std::wstring::npos) end = winList.size();
        const std::wstring piece = winList.substr(start, end - start);
        size_t at = 0;
        int rate = 0;
        int count = 0;
        // The pre-increment skips one separator of any kind after the rate: "10;3" gives rate 10
        // and count 3, while "10" alone is dropped.
        if (ReadNumber(piece, at, rate) && ++at < piece.size() && ReadNumber(piece, at, count)) {
            out += MultiplierPiece(rate, count);
            ++pieces;
        }
        start = end + 1;
    }
    return out;
}

bool SplitLinkFields(std::string_view argument, size_t count, std::vector<std::string>& fields) {
    fields.clear();
    if (count == 0) return false;
    size_t start = 0;
    // Takes count - 1 comma-ended fields: "5,7,x/y" with count 3 gives "5", "7" and "x".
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
    fields.emplace_back(
        argument.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start));
    return true;
}

int LinkNumber(std::string_view field) {
    // Blanks here are space, tab, line feed, vertical tab, form feed and carriage return.
    size_t at = 0;
    while (at < field.size() && (field[at] == ' ' || (field[at] >= '\t' && field[at] <= '\r'))) ++at;
    int value = 0;
    ReadNumber(field, at, value);
    return value;
}
