// The room channel's events for the chat, the gift display and the money
// windows. Chat lines, room notices, gift notices and lucky wins go to the
// chat renderer; gifts of the room play over the hall, the signed-in
// user's gains float over the room in the hall's toasts, and the wages
// reach their window. Every record is freed with its message.
#include "frame/MainFrm.h"

#include "channels/ChannelRecords.h"
#include "chat/AppChatMessage.h"
#include "core/AppContext.h"
#include "model/GiftTally.h"
#include "model/RoomObj.h"
#include "dialogs/WndRoomWages.h"
#include "dialogs/WndShowMinute.h"
#include "dialogs/WndShowMoeny.h"
#include "dialogs/WndShowValue.h"
#include "frame/AppItems.h"
#include "frame/AppPopupMgr.h"
#include "frame/WndHall.h"
#include "model/UserObj.h"

namespace {

// The send-prop failure that the chat explains: the balance is too low.
constexpr int kBalanceTooLow = 4;

}  // namespace

ui::LRESULT CWndMainFrm::onChatMsg(UINT, WPARAM, LPARAM, bool&) {
    win::Payload* payload = GetCurrentPayload();
    const auto chat = payload ? payload->Take<_tagChatMsgResp>() : nullptr;
    if (chat && m_context.m_pChatMessage) {
        m_context.m_pChatMessage->showChatMessage(*chat);
    }
    return 0;
}

ui::LRESULT CWndMainFrm::onThankYou(UINT, WPARAM, LPARAM, bool&) {
    win::Payload* payload = GetCurrentPayload();
    const auto thanks = payload ? payload->Take<_tagThankYouResp>() : nullptr;
    if (thanks && m_context.m_pChatMessage) {
        m_context.m_pChatMessage->showThankYou(*thanks);
    }
    return 0;
}

ui::LRESULT CWndMainFrm::onForward(UINT, WPARAM, LPARAM, bool&) {
    win::Payload* payload = GetCurrentPayload();
    const auto share = payload ? payload->Take<_tagForwardResp>() : nullptr;
    if (share && m_context.m_pChatMessage) {
        m_context.m_pChatMessage->showForward(*share);
    }
    return 0;
}

ui::LRESULT CWndMainFrm::onSendProp(UINT, WPARAM wParam, LPARAM, bool&) {
    win::Payload* payload = GetCurrentPayload();
    const auto gift = payload ? payload->Take<_tagSendPropResp>() : nullptr;
    if (wParam == static_cast<WPARAM>(kBalanceTooLow) && m_context.m_pChatMessage) {
        m_context.m_pChatMessage->showSystemHint(kBalanceTooLow);
        return 0;
    }
    // A count below one is no gift at all.
    if (wParam != 0 || !gift || !isCurrentRoom(gift->roomid) || gift->propnum < 1) {
        return 0;
    }
    if (m_context.m_pGiftTally) {
        m_context.m_pGiftTally->addProp(*gift);
    }
    if (m_context.m_pChatMessage) {
        m_context.m_pChatMessage->showGift(*gift);
    }
    if (m_hall) {
        m_hall->playGift(*gift);
        if (gift->rucksack == 1 && isSignedInUser(gift->fromid)) {
            m_hall->refreshRucksack();
        }
    }
    return 0;
}

// Big gifts of every room of the service.
ui::LRESULT CWndMainFrm::onTrackList(UINT, WPARAM, LPARAM, bool&) {
    win::Payload* payload = GetCurrentPayload();
    const auto track = payload ? payload->Take<_tagTrackListResp>() : nullptr;
    if (track && m_context.m_pChatMessage) {
        m_context.m_pChatMessage->showTrackGift(*track);
    }
    return 0;
}

ui::LRESULT CWndMainFrm::onSiegeList(UINT, WPARAM, LPARAM, bool&) {
    win::Payload* payload = GetCurrentPayload();
    const auto siege = payload ? payload->Take<_tagSiegeListResp>() : nullptr;
    if (siege && m_context.m_pChatMessage) {
        m_context.m_pChatMessage->showSiege(*siege);
    }
    return 0;
}

// The renderer decides by the record's room who sees a lucky win.
ui::LRESULT CWndMainFrm::onLuckyProp(UINT, WPARAM, LPARAM, bool&) {
    win::Payload* payload = GetCurrentPayload();
    const auto lucky = payload ? payload->Take<_tagLuckyPropResp>() : nullptr;
    if (!lucky) {
        return 0;
    }
    if (m_context.m_pChatMessage) {
        m_context.m_pChatMessage->showLuckyGift(*lucky);
    }
    if (m_context.m_pPopupMgr) {
        m_context.m_pPopupMgr->addLuckyEntry(*lucky);
    }
    if (isSignedInUser(lucky->fromid)) {
        showMoneyToast(lucky->usermoney);
    }
    return 0;
}

// Lottery wins of every room go to the horn pane.
ui::LRESULT CWndMainFrm::onLotteryProp(UINT, WPARAM, LPARAM, bool&) {
    win::Payload* payload = GetCurrentPayload();
    const auto lottery = payload ? payload->Take<_tagLotteryPropResp>() : nullptr;
    if (lottery && m_context.m_pChatMessage) {
        m_context.m_pChatMessage->showLotteryGift(*lottery);
    }
    return 0;
}

// The channel has stored the new score already; the gain floats over the
// room only for the signed-in user and while the room page shows.
ui::LRESULT CWndMainFrm::onUpdateUserScoreMinute(UINT, WPARAM wParam, LPARAM lParam, bool&) {
    if (isOwnGainShown(wParam) && m_hall->minuteToast()) {
        m_hall->minuteToast()->showAmount(static_cast<std::int64_t>(lParam));
    }
    return 0;
}

ui::LRESULT CWndMainFrm::onUpdateUserScoreValue(UINT, WPARAM wParam, LPARAM lParam, bool&) {
    if (isOwnGainShown(wParam) && m_hall->valueToast()) {
        m_hall->valueToast()->showAmount(static_cast<std::int64_t>(lParam));
    }
    return 0;
}

bool CWndMainFrm::isOwnGainShown(WPARAM userId) const {
    const auto self = m_context.getCurrentUser();
    return self && m_hall && static_cast<int>(userId) == self->getUserId() && m_hall->isRoomPageShown();
}

// The channel has raised the user's money already; an open recharge window
// shows the credit, and only while the room page shows.
ui::LRESULT CWndMainFrm::onUpdateUserMoney(UINT, WPARAM wParam, LPARAM lParam, bool&) {
    if (m_hall && m_hall->isRoomPageShown() && m_context.m_pPopupMgr)
        m_context.m_pPopupMgr->showUserPay(win::HWND(), static_cast<int>(wParam), static_cast<std::int64_t>(lParam));
    return 0;
}

// The channel has stored the new level in the user already.
ui::LRESULT CWndMainFrm::onUpdateUserLevel(UINT, WPARAM wParam, LPARAM, bool&) {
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
ui::LRESULT CWndMainFrm::onRoomBroadcastSet(UINT, WPARAM, LPARAM, bool&) {
    if (m_context.m_pChatMessage) {
        m_context.m_pChatMessage->showRoomBroadcast();
    }
    return 0;
}

ui::LRESULT CWndMainFrm::onRedEnvelope(UINT, WPARAM, LPARAM, bool&) {
    win::Payload* payload = GetCurrentPayload();
    const auto envelope = payload ? payload->Take<_tagRedEnvelopeResp>() : nullptr;
    if (envelope && isCurrentRoom(envelope->roomid) && m_context.m_pChatMessage) {
        m_context.m_pChatMessage->showRedEnvelopeSent(*envelope);
    }
    return 0;
}

ui::LRESULT CWndMainFrm::onRedEnvelopeGrab(UINT, WPARAM, LPARAM, bool&) {
    win::Payload* payload = GetCurrentPayload();
    const auto grab = payload ? payload->Take<_tagRedEnvelopeGrabResp>() : nullptr;
    CAppChatMessage* chat = m_context.m_pChatMessage;
    if (!grab || !chat) {
        return 0;
    }
    switch (grab->errorid) {
        case 0:
            if (isOwnGainShown(static_cast<WPARAM>(grab->userid))) {
                showMoneyToast(grab->usermoney);
            }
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

// Figures nobody asked for (the window was never opened) are dropped.
ui::LRESULT CWndMainFrm::onUserWages(UINT, WPARAM, LPARAM, bool&) {
    win::Payload* payload = GetCurrentPayload();
    const auto wages = payload ? payload->Take<_tagUserWagesResp>() : nullptr;
    CWndRoomWages* window = m_context.m_pPopupMgr ? m_context.m_pPopupMgr->findKept<CWndRoomWages>() : nullptr;
    if (wages && window) {
        window->fillWages(*wages);
    }
    return 0;
}

ui::LRESULT CWndMainFrm::onStartRotary(UINT, WPARAM, LPARAM, bool&) {
    win::Payload* payload = GetCurrentPayload();
    const auto rotary = payload ? payload->Take<_tagStartRotaryResp>() : nullptr;
    if (!rotary) {
        return 0;
    }
    if (m_context.m_pChatMessage) {
        m_context.m_pChatMessage->showRotaryResult(*rotary);
    }
    // The turntable's prizes go into the rucksack.
    if (m_hall && isSignedInUser(rotary->userid)) {
        m_hall->refreshRucksack();
    }
    return 0;
}

ui::LRESULT CWndMainFrm::onRoomBroadcast(UINT, WPARAM, LPARAM, bool&) {
    win::Payload* payload = GetCurrentPayload();
    const auto text = payload ? payload->Take<std::wstring>() : nullptr;
    if (text && m_context.m_pChatMessage) {
        m_context.m_pChatMessage->showSystemBroadcast(*text);
    }
    return 0;
}

void CWndMainFrm::showMoneyToast(std::int64_t amount) {
    if (CWndShowMoeny* toast = m_hall ? m_hall->moneyToast() : nullptr) {
        toast->showAmount(amount);
    }
}
