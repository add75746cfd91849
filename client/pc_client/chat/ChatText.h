// Plain values on their way into a chat line.
#pragma once

#include <string>

// The name shown for a user the room keeps invisible.
inline constexpr const wchar_t* kMysteryName = L"神秘人";

// The text as HTML text: markup characters become references, and so does
// "{", so that a name cannot spell one of the folder placeholders that are
// resolved after the values are in.
std::wstring EscapeChatText(const std::wstring& text);

// The leading decimal digits of the text as a number; 0 when there are none
// or when they do not fit an int.
int ChatNumber(const std::wstring& text);
