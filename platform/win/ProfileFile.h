// Reading values from private profile (INI) files.
//
// Sections and keys match without regard to case; the first matching section
// and, in it, the first matching key count. Names and values are trimmed of
// blanks, and a value enclosed in a pair of matching single or double quotes
// loses them. Lines end with "\r\n", "\n" or "\r".
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <ctime>
#include <string>
#include <string_view>
#include <unordered_map>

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
std::wstring GetPrivateProfileString(std::wstring_view section, std::wstring_view key, std::wstring_view defaultValue,
                                     std::size_t bufferSize, const std::wstring& path);

// One section of a profile file kept in memory for files that are looked up
// at every turn: the file is read again only when it changed. A change is
// seen by the file's identity, size and times, and a file changed within the
// last seconds is compared byte for byte, since its times move in coarse
// steps. Lookups answer as GetPrivateProfileString would; a missing file has
// no values.
class CachedProfileSection {
public:
    CachedProfileSection(std::wstring path, std::wstring section);

    const std::wstring& path() const { return m_path; }
    std::wstring get(std::wstring_view key, std::wstring_view defaultValue, std::size_t bufferSize);
    // How often the section was parsed: once, then once per change of the
    // file's contents.
    int loads() const { return m_loads; }

private:
    struct Stamp {
        bool exists = false;
        dev_t device = 0;
        ino_t inode = 0;
        off_t size = 0;
        timespec modified{};
        timespec changed{};
        bool operator==(const Stamp& other) const;
    };

    void refresh();

    std::wstring m_path;
    std::wstring m_section;
    Stamp m_stamp;
    bool m_read = false;
    std::string m_bytes;
    // By key in lower case, the first of each key.
    std::unordered_map<std::wstring, std::wstring> m_values;
    int m_loads = 0;
};

}  // namespace win
