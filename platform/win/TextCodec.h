// Text conversion between the program's wide strings and byte encodings.
//
// Wide strings hold one Unicode scalar value per wchar_t (UTF-32 on Linux).
// Conversions never fail on bad input: a byte sequence that does not decode
// becomes U+FFFD, and so does a lone surrogate or a value above U+10FFFF in a
// wide string. A high surrogate directly followed by a low surrogate inside a
// wide string (text that came in as UTF-16 units) is taken as the one
// character the pair stands for. Embedded zero characters pass through.
//
// The ANSI code page (CP_ACP, 0) is UTF-8: lossless, and what the JSON and
// XML layers read and write. Other code pages are reached by their Windows
// number through iconv; see IsValidCodePage for the list.
#pragma once

#include <string>
#include <string_view>

namespace win {

enum : unsigned {
    CP_ACP = 0,
    CP_UTF16LE = 1200,
    CP_UTF16BE = 1201,
    CP_UTF32LE = 12000,
    CP_UTF32BE = 12001,
    CP_UTF8 = 65001,
};

std::wstring Utf8ToWide(std::string_view utf8);
// True when the bytes are well-formed UTF-8 (no overlong forms, surrogates or
// values above U+10FFFF).
bool IsValidUtf8(std::string_view bytes);
std::string WideToUtf8(std::wstring_view wide);

// The ANSI code page is UTF-8 here.
std::wstring AnsiToWide(std::string_view ansi);
std::string WideToAnsi(std::wstring_view wide);

std::u16string WideToUtf16(std::wstring_view wide);
std::wstring Utf16ToWide(std::u16string_view utf16);

// UTF-16LE as bytes, for text whose UTF-16 form is stored, hashed or
// enciphered. An odd trailing byte decodes as U+FFFD.
std::string WideToUtf16LE(std::wstring_view wide);
std::wstring Utf16LEToWide(std::string_view bytes);

// True when the number names a code page we can convert: 0 (ANSI = UTF-8),
// 65001, 1200/1201 (UTF-16LE/BE), 12000/12001 (UTF-32LE/BE), 65000 (UTF-7);
// the Windows pages 874 and 1250-1258; the DOS pages 437, 708, 737, 775, 850,
// 852, 855, 857, 860-866, 869; the CJK pages 932, 936, 949, 950, 1361, 20932,
// 50220-50222, 50225, 50227, 51932, 51936, 51949, 54936; the ISO 8859 pages
// 28591-28599, 28603, 28605, 38598; 20127 (US-ASCII), 20866/21866 (KOI8),
// 10000, 10007, 10029, 10079 (Mac); and the EBCDIC pages 37, 420, 500, 870,
// 875, 1026, 1047, 1140-1149, 20273-20290, 20423, 20424, 20871, 20880, 20905,
// 21025, 50930-50939. Pages without a converter here (UTF-32 pseudo page
// 65005, HZ 52936, ISCII 57002-57011 and a few rare EBCDIC and Mac pages)
// are refused.
bool IsValidCodePage(unsigned codePage);

// Decodes bytes of the code page into `out` (replaced). Returns false, with
// `out` empty, only when the code page is unknown.
bool MultiByteToWide(unsigned codePage, std::string_view in, std::wstring& out);

// Encodes into `out` (replaced). A character the code page cannot hold
// becomes '?' and sets *usedDefaultChar; the UTF pages hold every character,
// so for them it is always false. Returns false, with `out` empty, only when
// the code page is unknown.
bool WideToMultiByte(unsigned codePage, std::wstring_view in, std::string& out, bool* usedDefaultChar = nullptr);

}  // namespace win
