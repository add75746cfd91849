/*
 * Fills the room consumption window from the web service and sends the collection of its reward.
 * requestConsume asks with the signed-in user's room, id and token. The reply goes to show, which
 * writes the three counts and keeps the reward and past count. It then gives the shared payout
 * base the collected state and whether the button waits. collect sends those kept values back, so
 * before any reply it sends zeros.
 */
#include "dialogs/WndRoomConsume.h"

#include <memory>

#include "core/AppContext.h"
#include "dialogs/SignedInRequest.h"
#include "facade/AppSendMsg.h"

CWndRoomConsume::CWndRoomConsume(CAppContext& context)
    : CWndRoomPayout(context, {L"_RoomConsumeWnd", L"WndRoomConsume.xml", false}) {}

void CWndRoomConsume::requestConsume() {
    if (!m_context.m_pSendMsg) return;
    const auto own = SignedInRequest<SignedInUser>(m_context);
    m_context.m_pSendMsg->requestRoomConsume(own.roomid, own.userid, own.usertoken,
                                             [this](_msg_room_consume_resp*& reply) {
                                                 // The raw reply is adopted so it is released here; a
                                                 // null reply shows nothing and the window keeps its
                                                 // text.
                                                 const auto owned = libWebsSockt::adopt(reply);
                                                 if (owned) show(*owned);
                                             });
}

void CWndRoomConsume::show(const _msg_room_consume_resp& reply) {
    setLabel(L"label_pastsnumber", std::to_wstring(reply.pastsnumber));
    setLabel(L"label_todaynumber", std::to_wstring(reply.todaynumber));
    setLabel(L"label_monthnumber", std::to_wstring(reply.monthnumber));
    m_rewardMoney = reply.rewardmoney;
    m_consume = reply.pastsnumber;
    // hasstatus 0 with a reward of 50 shows it uncollected with the button waiting; any nonzero
    // hasstatus shows it collected; hasstatus 0 with 0 waits for nothing.
    showReward(reply.hasstatus != 0, m_rewardMoney, reply.hasstatus == 0 && m_rewardMoney > 0);
}

// The request answers before it returns: a refusal, or no answer, says so
// and leaves the button for another try.
void CWndRoomConsume::collect() {
    if (!m_context.m_pSendMsg) return;
    const auto own = SignedInRequest<SignedInUser>(m_context);
    bool collected = false;
    m_context.m_pSendMsg->requestReceiveConsume(own.roomid, own.userid, m_rewardMoney, m_consume, own.usertoken,
                                                [this, &collected](int&) {
                                                    collected = true;
                                                    showCollected(m_rewardMoney);
                                                });
    if (!collected) showNotCollected();
}
