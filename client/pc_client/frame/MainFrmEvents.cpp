// The room channel's events for the chat, the gift display and the money
// windows. Chat lines go to the chat renderer; gifts, notices and money
// belong to renderers, the hall's gift playback and dialogs that join later:
// until then only the gift tally is kept, and every record is freed with its
// message.
#include "frame/MainFrm.h"

#include "channels/ChannelRecords.h"
#include "chat/AppChatMessage.h"
#include "core/AppContext.h"
#include "core/GiftTally.h"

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

ui::LRESULT CWndMainFrm::onUpdateUserLevel(UINT, WPARAM, LPARAM, bool&)
{
    return 0;
}

ui::LRESULT CWndMainFrm::onRoomBroadcastSet(UINT, WPARAM, LPARAM, bool&)
{
    return 0;
}

ui::LRESULT CWndMainFrm::onRedEnvelope(UINT, WPARAM, LPARAM, bool&)
{
    return 0;
}

ui::LRESULT CWndMainFrm::onRedEnvelopeGrab(UINT, WPARAM, LPARAM, bool&)
{
    return 0;
}

ui::LRESULT CWndMainFrm::onUserWages(UINT, WPARAM, LPARAM, bool&)
{
    return 0;
}

ui::LRESULT CWndMainFrm::onStartRotary(UINT, WPARAM, LPARAM, bool&)
{
    return 0;
}

ui::LRESULT CWndMainFrm::onRoomBroadcast(UINT, WPARAM, LPARAM, bool&)
{
    return 0;
}
