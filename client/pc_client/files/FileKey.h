// The 15-character key text of the installation's enciphered data files and
// skins. It is a build setting shared by the client, the updater and the
// build's file encipherer. The text exists only while an object of this class
// lives; never log or store it.
#pragma once

#include <cstddef>

class CFileKey {
public:
    static constexpr size_t kLength = 15;

    CFileKey();
    ~CFileKey();
    CFileKey(const CFileKey&) = delete;
    CFileKey& operator=(const CFileKey&) = delete;

    // kLength characters and a terminating zero: the 16 key bytes.
    const char* text() const { return m_text; }

private:
    char m_text[kLength + 1];
};
