// How an XML text names its encoding, and which code page a name stands for.
#pragma once

#include <string>
#include <string_view>

// Stands for the UTF-32 family of names; never a real code page.
constexpr unsigned kUtf32PseudoCodePage = 65005;

// 0 (the ANSI code page) for an empty or unknown name, kUtf32PseudoCodePage
// for names beginning with "UTF-32", else the code page of the name table.
unsigned CodePageFromEncodingName(std::wstring_view name);

// The encoding of the XML declaration before the first element, or of the
// first Content-Type meta element of an HTML head; empty when none is named.
std::wstring FindDeclaredEncoding(std::wstring_view text);

// True when the bytes, up to the first zero byte, form UTF-8 lead/trail groups.
bool LooksLikeUtf8(std::string_view bytes);
