// Reading values from private profile (INI) files.
//
// Sections and keys match without regard to case; the first matching section
// and, in it, the first matching key count. Names and values are trimmed of
// blanks, and a value enclosed in a pair of matching single or double quotes
// loses them. Lines end with "\r\n", "\n" or "\r".
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace win {

// The file's text: UTF-16LE or UTF-16BE with their byte order marks, UTF-8
// with or without its mark, UTF-16 without a mark (recognised by its zero
// bytes), and otherwise the legacy code page 936 when the bytes are not valid
// UTF-8.
std::wstring DecodeProfileText(std::string_view bytes);

// The value of `key` in `section` of the file at `path` (read afresh on every
// call), else `defaultValue` without its trailing blanks. The result is cut
// to fit a buffer of `bufferSize` UTF-16 units with its terminating zero, so
// it holds at most bufferSize - 1 units; a character is never split.
std::wstring GetPrivateProfileString(std::wstring_view section, std::wstring_view key,
                                     std::wstring_view defaultValue, std::size_t bufferSize,
                                     const std::wstring& path);

}  // namespace win
