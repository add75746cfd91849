// The rich-edit character format in which fonts travel between the settings
// file, the chat input and the chat text conversion. Only the point size (in
// cbSize), the effects, the colour and the face name are used; every other
// field stays 0.
#pragma once

#include <cstdint>

struct CHARFORMATW {
    static constexpr int kFaceNameSize = 32;  // 31 characters and a terminating zero

    uint32_t cbSize = 0;  // the point size
    uint32_t dwMask = 0;
    uint32_t dwEffects = 0;  // 1 bold, 2 italic, 4 underline
    int32_t yHeight = 0;
    int32_t yOffset = 0;
    uint32_t crTextColor = 0;  // 0x00BBGGRR
    uint8_t bCharSet = 0;
    uint8_t bPitchAndFamily = 0;
    wchar_t szFaceName[kFaceNameSize] = {};

    // Member by member: the padding bytes carry nothing.
    bool operator==(const CHARFORMATW&) const = default;
};
