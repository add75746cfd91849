// Reads the program's skin layout files: each is an enciphered data file
// under the installation's skin folder, deciphered with the file key.
#pragma once

#include <string>

namespace ui {

class EncipheredSkinReader {
public:
    // Makes the UI kit read every skin file through readEnciphered.
    static void install();
    // The layout text of one enciphered skin file. A file that cannot be
    // opened fails with "Error opening file"; one that does not decipher
    // yields no text, which the layout parser then refuses.
    static bool readEnciphered(const std::wstring& path, std::string& xml, std::wstring& error);
};

}  // namespace ui
