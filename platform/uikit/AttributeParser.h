// Parsing of attribute values as skins write them: numbers, rectangles,
// colours, flags and picture descriptions.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/uikit/UIBase.h"

namespace ui {

// A picture attribute: either a bare file name or
// "file='a.png' source='l,t,r,b' corner='l,t,r,b' dest='l,t,r,b' fade='255'".
struct ImageSpec {
    std::wstring file;
    Rect source;  // empty: the whole picture
    Rect corner;  // nine-patch margins of the source that are not stretched
    Rect dest;    // empty: the whole target rectangle; else relative to it
    bool hasSource = false;
    bool hasDest = false;
    int fade = 255;
    bool hole = false;

    bool IsEmpty() const { return file.empty(); }
};

int ParseInt(std::wstring_view text, int fallback = 0);
bool ParseBool(std::wstring_view text);
// "l,t,r,b"; missing parts are 0.
Rect ParseRect(std::wstring_view text);
// "cx,cy".
Size ParseSize(std::wstring_view text);
// "#AARRGGBB", "#RRGGBB", "0xAARRGGBB" or a bare hex number. Six digits are
// opaque. Unparseable text is nullopt.
std::optional<Color> ParseColor(std::wstring_view text);
ImageSpec ParseImage(std::wstring_view text);

// Splits "name='value' other=\"v\"" style lists into pairs, in order. Tolerates
// missing blanks between pairs.
std::vector<std::pair<std::wstring, std::wstring>> ParseAttributeList(std::wstring_view text);

}  // namespace ui
