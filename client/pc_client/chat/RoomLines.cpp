/*
 * Helpers for room chat sent from the input window: refusing a barred user, sending a line
 * addressed to everyone, and storing a font colour picked in the input.
 */
#include "chat/RoomLines.h"

#include "chat/AppChatMessage.h"
#include "config/AppConfig.h"
#include "core/AppContext.h"
#include "model/RoomObj.h"
#include "model/UserObj.h"
#include "facade/AppSendMsg.h"
#include "platform/uikit/RichEditUI.h"

bool RefuseBarredUser(CAppContext& context) {
    const std::shared_ptr<CUserObj> self = context.getCurrentUser();
    // No current user counts as not barred, so the caller goes on.
    if (!self || !self->isBanChat()) return false;
    if (context.m_pChatMessage) context.m_pChatMessage->showLimitsTip(L"对不起，您已被管理员禁止了发言！");
    return true;
}

bool SendRoomLine(CAppContext& context, int msgType, const std::wstring& text) {
    const std::shared_ptr<CRoomObj> room = context.getCurrentRoom();
    const std::shared_ptr<CUserObj> self = context.getCurrentUser();
    if (!room || !self || !context.m_pSendMsg) return false;
    _msg_chat_msg_req request;
    request.roomid = room->getRoomId();
    request.fromid = self->getUserId();
    request.fromToken = self->getUserToken();
    request.toid = 0;
    request.content = text;
    request.msgtype = msgType;
    return context.m_pSendMsg->sendChatMsg(request);
}

// Swaps the red and blue bytes: 0xRRGGBB becomes the COLORREF layout 0xBBGGRR, so 0x112233 gives
// 0x332211; bits above 24 are dropped.
unsigned RgbToColorRef(unsigned rgb) { return ((rgb & 0xFFu) << 16) | (rgb & 0xFF00u) | ((rgb >> 16) & 0xFFu); }

void ApplyFontColour(CAppContext& context, int kind, ui::CRichEditUI* input, unsigned rgb) {
    if (!context.m_pConfig) return;
    CHARFORMATW font = context.m_pConfig->loadFont(kind);
    const unsigned colour = RgbToColorRef(rgb);
    // An unchanged colour returns early, leaving the input and the saved font untouched.
    if (font.crTextColor == colour) return;
    font.crTextColor = colour;
    if (input) input->SetDefaultCharFormat(font);
    context.m_pConfig->saveFont(kind, font);
}
