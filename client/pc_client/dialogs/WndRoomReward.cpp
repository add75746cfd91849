/*
 * Fills the room audience reward window from the web service and sends the collection of its
 * reward. requestReward asks with the signed-in user's room, id and token. show writes the users,
 * addresses and good-user counts, keeps the reward and good count, and hands the collected state
 * and waiting flag to the shared payout base. collect sends the kept values back, so before a
 * reply both are 0 and its guard returns at once.
 */
#include "dialogs/WndRoomReward.h"

#include "core/AppContext.h"
#include "dialogs/SignedInRequest.h"
#include "facade/AppSendMsg.h"

CWndRoomReward::CWndRoomReward(CAppContext& context)
    : CWndRoomPayout(context, {L"_RoomRewardWnd", L"WndRoomReward.xml", false}) {}

void CWndRoomReward::requestReward() {
    if (!m_context.m_pSendMsg) return;
    const auto own = SignedInRequest<SignedInUser>(m_context);
    m_context.m_pSendMsg->requestRoomReward(own.roomid, own.userid, own.usertoken,
                                            [this](_msg_room_reward_resp*& reply) {
                                                // The raw reply is adopted so it is released here; a
                                                // null reply changes nothing on screen.
                                                const auto owned = libWebsSockt::adopt(reply);
                                                if (owned) show(*owned);
                                            });
}

void CWndRoomReward::show(const _msg_room_reward_resp& reply) {
    setLabel(L"label_usernumber", std::to_wstring(reply.usernumber));
    setLabel(L"label_addressnumber", std::to_wstring(reply.addressnumber));
    setLabel(L"label_goodnumber", std::to_wstring(reply.goodnumber));
    m_rewardMoney = reply.rewardmoney;
    m_goodNumber = reply.goodnumber;
    // hasstatus 0 with a reward of 30 reads as uncollected with the button waiting; any nonzero
    // hasstatus reads as collected with the button idle; hasstatus 0 with 0 leaves the button
    // idle.
    showReward(reply.hasstatus != 0, m_rewardMoney, reply.hasstatus == 0 && m_rewardMoney > 0);
}

// Nothing to collect without good users or an amount. The request answers
// before it returns: a refusal, or no answer, says so and leaves the button
// for another try.
void CWndRoomReward::collect() {
    if (!m_context.m_pSendMsg || m_goodNumber <= 0 || m_rewardMoney <= 0) return;
    const auto own = SignedInRequest<SignedInUser>(m_context);
    bool collected = false;
    m_context.m_pSendMsg->requestReceiveReward(own.roomid, own.userid, m_rewardMoney, m_goodNumber, own.usertoken,
                                               [this, &collected](int&) {
                                                   collected = true;
                                                   showCollected(m_rewardMoney);
                                               });
    if (!collected) showNotCollected();
}
