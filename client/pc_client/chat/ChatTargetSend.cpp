/*
 * Sends text into the room chat, addressed to the frame's target user only while the current room
 * still finds him, else to everyone.
 */
#include "chat/ChatTargetSend.h"

#include <memory>

#include "chat/ChatFrameInterface.h"
#include "core/AppContext.h"
#include "model/RoomObj.h"

void SendToChatTarget(CAppContext& context, IChatFrame& frame, const std::wstring& text) {
    const int target = frame.chatTargetUserId();
    const std::shared_ptr<CRoomObj> room = context.getCurrentRoom();
    const int targetId = target != 0 && room && room->findUser(target) ? target : 0;
    // Dense sending goes as message type 1, otherwise as 0.
    frame.sendRoomChat(targetId, frame.isSendDense() ? 1 : 0, text);
}
