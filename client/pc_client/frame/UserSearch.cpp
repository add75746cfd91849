/*
 * Turns a nickname into a search key of pinyin initials and matches search text against a user's
 * id, nickname and that key. PinyinInitials converts the trimmed nickname to GBK in one call and
 * walks the bytes. Only when some character is lost does it convert character by character. Each
 * two-byte GBK code is looked up in a table of code ranges, one initial per range.
 */
#include "frame/UserSearch.h"

#include <algorithm>

#include "platform/win/TextCodec.h"

namespace {

constexpr unsigned kGbkCodePage = 936;

// One initial covers every code from `from` to `to`, both ends included.
struct InitialRange {
    wchar_t initial;
    int from;
    int to;
};

constexpr InitialRange kRanges[] = {
    {L'A', 0xB0A1, 0xB0C4}, {L'B', 0xB0C5, 0xB2C0}, {L'C', 0xB2C1, 0xB4ED}, {L'D', 0xB4EE, 0xB6E9},
    {L'E', 0xB6EA, 0xB7A1}, {L'F', 0xB7A2, 0xB8C0}, {L'G', 0xB8C1, 0xB9FD}, {L'H', 0xB9FE, 0xBBF6},
    {L'J', 0xBBF7, 0xBFA5}, {L'K', 0xBFA6, 0xC0AB}, {L'L', 0xC0AC, 0xC2E7}, {L'M', 0xC2E8, 0xC4C2},
    {L'N', 0xC4C3, 0xC5B5}, {L'O', 0xC5B6, 0xC5BD}, {L'P', 0xC5BE, 0xC6D9}, {L'Q', 0xC6DA, 0xC8BA},
    {L'R', 0xC8BB, 0xC8F5}, {L'S', 0xC8F6, 0xCBF9}, {L'T', 0xCBFA, 0xCDD9}, {L'W', 0xCDDA, 0xCEF3},
    {L'X', 0xCEF4, 0xD1B8}, {L'Y', 0xD1B9, 0xD4D0}, {L'Z', 0xD4D1, 0xD7F9},
};

void appendAscii(std::wstring& out, unsigned char byte) {
    if (byte >= 'a' && byte <= 'z')
        out += static_cast<wchar_t>(byte - 'a' + 'A');
    else if ((byte >= 'A' && byte <= 'Z') || (byte >= '0' && byte <= '9'))
        out += static_cast<wchar_t>(byte);
}

// Walks GBK bytes: a byte of 0x80 or more starts a two-byte character.
void appendGbk(std::wstring& out, const std::string& bytes) {
    for (size_t i = 0; i < bytes.size(); ++i) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        if (lead < 0x80) {
            appendAscii(out, lead);
        } else if (i + 1 < bytes.size()) {
            // The code is lead * 256 + trail, so the bytes 0xC4 0xE3 give 0xC4E3; the index also
            // moves past the trail byte.
            out += GbkPinyinInitial(lead * 256 + static_cast<unsigned char>(bytes[++i]));
        } else {
            // A lead byte at the very end, with no trail, still yields a U+0000 placeholder.
            out += L'\0';
        }
    }
}

}  // namespace

wchar_t GbkPinyinInitial(int code) {
    // Ranges are tried in order, and a code that falls between two ranges or outside all of them
    // gives U+0000.
    for (const InitialRange& range : kRanges) {
        if (code >= range.from && code <= range.to) return range.initial;
    }
    return L'\0';
}

std::wstring PinyinInitials(const std::wstring& name) {
    const size_t begin = name.find_first_not_of(L' ');
    // An empty or all-space name gives an empty key.
    if (begin == std::wstring::npos) return {};
    const std::wstring trimmed = name.substr(begin, name.find_last_not_of(L' ') - begin + 1);
    std::wstring out;
    std::string bytes;
    bool lost = false;
    // `lost` reports a character with no GBK form, and the whole-string result is kept only when
    // none was lost.
    if (win::WideToMultiByte(kGbkCodePage, trimmed, bytes, &lost) && !lost) {
        appendGbk(out, bytes);
        return out;
    }
    // Some character has no GBK form: convert one at a time so that it
    // becomes a placeholder instead of a question mark.
    for (wchar_t c : trimmed) {
        if (c < 0x80) {
            // ASCII is handled directly, so only non-ASCII characters reach the converter.
            appendAscii(out, static_cast<unsigned char>(c));
            continue;
        }
        lost = false;
        if (win::WideToMultiByte(kGbkCodePage, std::wstring_view(&c, 1), bytes, &lost) && !lost)
            appendGbk(out, bytes);
        else
            out += L'\0';
    }
    return out;
}

bool matchUserSearch(const std::wstring& nickname, const std::wstring& initials, int userId, const std::wstring& text) {
    std::wstring upper(text);
    // Only the ASCII letters of the text are upper-cased, like the letters in the initials; the id
    // and the nickname are searched as they are.
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](wchar_t c) { return c >= L'a' && c <= L'z' ? static_cast<wchar_t>(c - L'a' + L'A') : c; });
    // Empty text is found in any string, so it matches every user.
    return std::to_wstring(userId).find(upper) != std::wstring::npos || nickname.find(upper) != std::wstring::npos ||
           initials.find(upper) != std::wstring::npos;
}
