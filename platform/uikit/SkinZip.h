// Reads entries of the skin zip: the zip that holds a window's layouts and
// pictures in place of plain files.
#pragma once

#include <cstddef>
#include <string>

namespace ui {

class SkinZip {
public:
    // Layout files larger than this are refused ("File too large").
    static constexpr size_t kMaxLayoutSize = 4 * 1024 * 1024;

    // Reads the entry (name compared without regard to case) of the zip at
    // `zipPath`. On failure returns false with the kit's error text:
    // "Error opening zip file", "Could not find ziped file", "File is empty",
    // "File too large" (above `maxSize`) or "Could not unzip file".
    static bool readEntry(const std::wstring& zipPath, const std::wstring& entry, size_t maxSize, std::string& bytes,
                          std::wstring& error);
};

}  // namespace ui
