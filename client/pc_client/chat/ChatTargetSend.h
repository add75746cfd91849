// How the chat input windows send a saved text into the room chat: to the
// hall's chat target while he is still in the room, else to everyone, with
// the message type of the hall's private-chat option.
#pragma once

#include <string>

class CAppContext;
class IChatFrame;

// The room's checks (barred user, private chat permission) refuse with a
// tip in the chat.
void SendToChatTarget(CAppContext& context, IChatFrame& frame, const std::wstring& text);
