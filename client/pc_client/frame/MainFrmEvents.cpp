// The room channel's events for the chat, the gift display and the money
// windows. Chat lines and room notices go to the chat renderer; gifts and
// money belong to renderers, the hall's gift playback and dialogs that join
// later: until then only the gift tally is kept, and every record is freed
// with its message.
#include "frame/MainFrm.h"

#include "channels/ChannelRecords.h"
#include "chat/AppChatMessage.h"
#include "core/AppContext.h"
#include "core/GiftTally.h"
#include "core/RoomObj.h"
#include "frame/AppItems.h"

ui::LRESULT CWndMainFrm::onChatMsg(UINT, WPARAM, LPARAM, bool&)
{
    win::Payload* payload = GetCurrentPayload();
    const auto chat = payload ? payload->Take<_tagChatMsgResp>() : nullptr;
    if (chat && m_context.m_pChatMessage) {
        m_context.m_pChatMessage->showChatMessage(*chat);
    }
    return 0;
}

ui::LRESULT CWndMainFrm::onThankYou(UINT, WPARAM, LPARAM, bool&)
{
    return 0;
}

ui::LRESULT CWndMainFrm::onForward(UINT, WPARAM, LPARAM, bool&)
{
    return 0;
}

ui::LRESULT CWndMainFrm::onSendProp(UINT, WPARAM wParam, LPARAM, bool&)
{
    win::Payload* payload = GetCurrentPayload();
    const auto gift = payload ? payload->Take<_tagSendPropResp>() : nullptr;
    if (wParam != 0 || !gift || !isCurrentRoom(gift->roomid)) {
        return 0;
    }
    if (m_context.m_pGiftTally) {
        m_context.m_pGiftTally->addProp(*gift);
    }
    return 0;
}

ui::LRESULT CWndMainFrm::onTrackList(UINT, WPARAM, LPARAM, bool&)
{
    return 0;
}

ui::LRESULT CWndMainFrm::onSiegeList(UINT, WPARAM, LPARAM, bool&)
{
    return 0;
}

ui::LRESULT CWndMainFrm::onLuckyProp(UINT, WPARAM, LPARAM, bool&)
{
    return 0;
}

ui::LRESULT CWndMainFrm::onLotteryProp(UINT, WPARAM, LPARAM, bool&)
{
    return 0;
}

ui::LRESULT CWndMainFrm::onUpdateUserScoreMinute(UINT, WPARAM, LPARAM, bool&)
{
    return 0;
}

ui::LRESULT CWndMainFrm::onUpdateUserScoreValue(UINT, WPARAM, LPARAM, bool&)
{
    return 0;
}

ui::LRESULT CWndMainFrm::onUpdateUserMoney(UINT, WPARAM, LPARAM, bool&)
{
    return 0;
}

// The channel has stored the new level in the user already.
ui::LRESULT CWndMainFrm::onUpdateUserLevel(UINT, WPARAM wParam, LPARAM, bool&)
{
    const auto room = m_context.getCurrentRoom();
    const auto user = room ? room->findUser(static_cast<int>(wParam)) : nullptr;
    if (!user) {
        return 0;
    }
    if (m_context.m_pChatMessage) {
        m_context.m_pChatMessage->showLevelUp(user);
    }
    if (m_context.m_pItems) {
        m_context.m_pItems->updateUser(user);
    }
    return 0;
}

// The channel has stored the room's new notices already.
ui::LRESULT CWndMainFrm::onRoomBroadcastSet(UINT, WPARAM wParam, LPARAM, bool&)
{
    if (isCurrentRoom(static_cast<int>(wParam)) && m_context.m_pChatMessage) {
        m_context.m_pChatMessage->showRoomBroadcast();
    }
    return 0;
}

ui::LRESULT CWndMainFrm::onRedEnvelope(UINT, WPARAM, LPARAM, bool&)
{
    win::Payload* payload = GetCurrentPayload();
    const auto envelope = payload ? payload->Take<_tagRedEnvelopeResp>() : nullptr;
    if (envelope && isCurrentRoom(envelope->roomid) && m_context.m_pChatMessage) {
        m_context.m_pChatMessage->showRedEnvelopeSent(*envelope);
    }
    return 0;
}

ui::LRESULT CWndMainFrm::onRedEnvelopeGrab(UINT, WPARAM, LPARAM, bool&)
{
    win::Payload* payload = GetCurrentPayload();
    const auto grab = payload ? payload->Take<_tagRedEnvelopeGrabResp>() : nullptr;
    CAppChatMessage* chat = m_context.m_pChatMessage;
    if (!grab || !chat) {
        return 0;
    }
    switch (grab->errorid) {
    case 0:
        chat->showRedEnvelopeGrabbed(*grab);
        break;
    case 8:
        chat->showLimitsTip(L"您手速慢了,红包已被抢完了");
        break;
    case 9:
        chat->showLimitsTip(L"该红包已经被您抢过了");
        break;
    default:
        break;
    }
    return 0;
}

ui::LRESULT CWndMainFrm::onUserWages(UINT, WPARAM, LPARAM, bool&)
{
    return 0;
}

ui::LRESULT CWndMainFrm::onStartRotary(UINT, WPARAM, LPARAM, bool&)
{
    win::Payload* payload = GetCurrentPayload();
    const auto rotary = payload ? payload->Take<_tagStartRotaryResp>() : nullptr;
    if (rotary && m_context.m_pChatMessage) {
        m_context.m_pChatMessage->showRotaryResult(*rotary);
    }
    return 0;
}

ui::LRESULT CWndMainFrm::onRoomBroadcast(UINT, WPARAM, LPARAM, bool&)
{
    win::Payload* payload = GetCurrentPayload();
    const auto text = payload ? payload->Take<std::wstring>() : nullptr;
    if (text && m_context.m_pChatMessage) {
        m_context.m_pChatMessage->showSystemBroadcast(*text);
    }
    return 0;
}
