// The search of the room's user lists: a text matches a user when it occurs
// in his id, his nickname or the pinyin initials of his nickname.
#pragma once

#include <string>

// The initial letter of a first-level GBK character code (lead * 256 +
// trail), or U+0000 for any other code.
wchar_t GbkPinyinInitial(int code);

// The nickname's initials: each Chinese character gives its initial (U+0000
// when it has none or cannot be written in GBK, so that no search runs
// across it), ASCII letters give themselves upper-cased, digits themselves;
// everything else gives nothing. Spaces at both ends are trimmed first.
std::wstring PinyinInitials(const std::wstring& name);

// `initials` is PinyinInitials(nickname), which callers may keep.
bool matchUserSearch(const std::wstring& nickname, const std::wstring& initials, int userId, const std::wstring& text);
