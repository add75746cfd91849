/*
 * Turns wide text into a query value by percent-encoding its UTF-8 bytes.
 */
#include "frame/HallNames.h"

#include "platform/win/TextCodec.h"

namespace hallnames {

std::wstring queryValue(const std::wstring& text) {
    static const char kHex[] = "0123456789ABCDEF";
    std::wstring encoded;
    for (unsigned char byte : win::WideToUtf8(text)) {
        const bool plain = (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') ||
                           (byte >= '0' && byte <= '9') || byte == '-' || byte == '.' || byte == '_' || byte == '~';
        if (plain) {
            encoded += static_cast<wchar_t>(byte);
        } else {
            encoded += L'%';
            // The high nibble comes first, in upper case: a space (0x20) becomes "%20", and "é",
            // UTF-8 C3 A9, becomes "%C3%A9".
            encoded += static_cast<wchar_t>(kHex[byte >> 4]);
            encoded += static_cast<wchar_t>(kHex[byte & 15]);
        }
    }
    return encoded;
}

}  // namespace hallnames
