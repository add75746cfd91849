// Lines that the chat input windows send to the whole room (broadcasts and
// horns), and the chat ban that stops them before anything is sent or lost.
#pragma once

#include <string>

class CAppContext;

// True when the signed-in user is barred from chat; the refusal then shows
// as a tip in the chat.
bool RefuseBarredUser(CAppContext& context);

// Sends `text` to the current room, to everyone, as a line of `msgType`.
// False, sending nothing, without a room, a signed-in user or a channel.
bool SendRoomLine(CAppContext& context, int msgType, const std::wstring& text);

// Colours arrive as 0x00RRGGBB; fonts keep them as 0x00BBGGRR.
unsigned RgbToColorRef(unsigned rgb);
