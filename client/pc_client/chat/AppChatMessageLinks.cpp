// The thank-you and share links of the gift lines: their argument, as the
// hall hands it over after the scheme, becomes a room request.
#include "chat/AppChatMessage.h"

#include "chat/GiftText.h"
#include "core/AppContext.h"
#include "core/RoomObj.h"
#include "core/UserObj.h"
#include "facade/AppSendMsg.h"
#include "platform/win/TextCodec.h"

void CAppChatMessage::sendThankYou(const std::wstring& argument)
{
    std::vector<std::string> fields;
    if (!SplitLinkFields(win::WideToUtf8(argument), 3, fields))
        return;
    const std::shared_ptr<CUserObj> self = m_context.getCurrentUser();
    const std::shared_ptr<CRoomObj> room = m_context.getCurrentRoom();
    if (!self || !room || !m_context.m_pSendMsg)
        return;
    _msg_thank_you_req request;
    request.roomid = room->getRoomId();
    request.fromid = self->getUserId();
    request.fromToken = self->getUserToken();
    request.toid = LinkNumber(fields[0]);
    request.propid = LinkNumber(fields[1]);
    request.propnum = LinkNumber(fields[2]);
    m_context.m_pSendMsg->sendThankYou(std::move(request));
}

void CAppChatMessage::sendForward(const std::wstring& argument)
{
    std::vector<std::string> fields;
    if (!SplitLinkFields(win::WideToUtf8(argument), 4, fields))
        return;
    const std::shared_ptr<CUserObj> self = m_context.getCurrentUser();
    const std::shared_ptr<CRoomObj> room = m_context.getCurrentRoom();
    if (!self || !room || !m_context.m_pSendMsg)
        return;
    _msg_forward_req request;
    request.roomid = room->getRoomId();
    request.fromid = self->getUserId();
    request.fromToken = self->getUserToken();
    request.userid = LinkNumber(fields[0]);
    request.propid = LinkNumber(fields[1]);
    request.content = win::Utf8ToWide(fields[2]);
    request.propmoney = LinkNumber(fields[3]);
    m_context.m_pSendMsg->sendForward(std::move(request));
}
