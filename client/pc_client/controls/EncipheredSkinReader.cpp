/*
 * Hooks a loader into the kit's markup reading that checks the skin file opens, sets the decipher
 * key, and takes the deciphered bytes as the layout text.
 */
#include "client/pc_client/controls/EncipheredSkinReader.h"

#include <fcntl.h>
#include <unistd.h>

#include "files/CipherBuffer.h"
#include "files/CipherFile.h"
#include "files/FileKey.h"
#include "platform/uikit/Markup.h"
#include "platform/win/TextCodec.h"

namespace ui {

void EncipheredSkinReader::install() { CMarkup::SetSkinLoader(&EncipheredSkinReader::readEnciphered); }

bool EncipheredSkinReader::readEnciphered(const std::wstring& path, std::string& xml, std::wstring& error) {
    std::string narrow = win::WideToUtf8(path);
    int handle = ::open(narrow.c_str(), O_RDONLY | O_CLOEXEC);
    // The open only tests access: the handle is closed at once, and the cipher reader opens the
    // file again by name.
    if (handle < 0) {
        error = L"Error opening file";
        return false;
    }
    ::close(handle);
    CCipherFile reader;
    CCipherBuffer buffer;
    {
        // The key object lives only within this block, just long enough for setKey.
        CFileKey key;
        if (reader.setKey(key.text()) != 0) {
            error = L"Error opening file";
            return false;
        }
    }
    xml.clear();
    // A failed read or an empty result leaves xml empty, yet the function still returns true.
    if (reader.readFile(narrow.c_str(), buffer) == 0 && buffer.length() > 0)
        xml.assign(reinterpret_cast<const char*>(buffer.data()), buffer.length());
    return true;
}

}  // namespace ui
