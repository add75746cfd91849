// Lines that the chat input windows send to the whole room (broadcasts and
// horns), and the chat ban that stops them before anything is sent or lost.
#pragma once

#include <string>

class CAppContext;

namespace ui {
class CRichEditUI;
}  // namespace ui

// The saved font kind of the room's lines (broadcasts; horns start from it).
inline constexpr int kRoomFont = 1;

// True when the signed-in user is barred from chat; the refusal then shows
// as a tip in the chat.
bool RefuseBarredUser(CAppContext& context);

// Sends `text` to the current room, to everyone, as a line of `msgType`.
// False, sending nothing, without a room, a signed-in user or a channel.
bool SendRoomLine(CAppContext& context, int msgType, const std::wstring& text);

// Colours arrive as 0x00RRGGBB; fonts keep them as 0x00BBGGRR.
unsigned RgbToColorRef(unsigned rgb);

// Makes `rgb` (0x00RRGGBB) the colour of the saved font `kind` and of
// `input`'s default format; nothing when the colour is already that.
void ApplyFontColour(CAppContext& context, int kind, ui::CRichEditUI* input, unsigned rgb);
