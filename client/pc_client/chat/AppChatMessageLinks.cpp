// The thank-you and share links of the gift lines: their argument, as the
// hall hands it over after the scheme, becomes a room request.
#include "chat/AppChatMessage.h"

#include "chat/GiftText.h"
#include "core/AppContext.h"
#include "model/RoomObj.h"
#include "model/UserObj.h"
#include "facade/AppSendMsg.h"
#include "platform/win/TextCodec.h"

namespace {

// The link's fields, and the request started as the signed-in user's in his
// room; false when the link has not `count` fields or there is nobody to
// send it.
template <class Request>
bool StartLinkRequest(CAppContext& context, const std::wstring& argument, size_t count,
                      std::vector<std::string>& fields, Request& request) {
    if (!SplitLinkFields(win::WideToUtf8(argument), count, fields)) return false;
    const std::shared_ptr<CUserObj> self = context.getCurrentUser();
    const std::shared_ptr<CRoomObj> room = context.getCurrentRoom();
    if (!self || !room || !context.m_pSendMsg) return false;
    request.roomid = room->getRoomId();
    request.fromid = self->getUserId();
    request.fromToken = self->getUserToken();
    return true;
}

}  // namespace

void CAppChatMessage::sendThankYou(const std::wstring& argument) {
    std::vector<std::string> fields;
    _msg_thank_you_req request;
    if (!StartLinkRequest(m_context, argument, 3, fields, request)) return;
    request.toid = LinkNumber(fields[0]);
    request.propid = LinkNumber(fields[1]);
    request.propnum = LinkNumber(fields[2]);
    m_context.m_pSendMsg->sendThankYou(std::move(request));
}

void CAppChatMessage::sendForward(const std::wstring& argument) {
    std::vector<std::string> fields;
    _msg_forward_req request;
    if (!StartLinkRequest(m_context, argument, 4, fields, request)) return;
    request.userid = LinkNumber(fields[0]);
    request.propid = LinkNumber(fields[1]);
    request.content = win::Utf8ToWide(fields[2]);
    request.propmoney = LinkNumber(fields[3]);
    m_context.m_pSendMsg->sendForward(std::move(request));
}
