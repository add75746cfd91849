#include "av/DeviceNames.h"

#include "platform/win/TextCodec.h"

std::optional<std::wstring> DeviceDisplayName(const std::string& utf8Name) {
    if (!win::IsValidUtf8(utf8Name)) return std::nullopt;
    // The ANSI code page is UTF-8: the ANSI form is the name itself.
    return win::AnsiToWide(utf8Name);
}

std::wstring DeviceWideId(const std::string& id) { return win::AnsiToWide(id); }
