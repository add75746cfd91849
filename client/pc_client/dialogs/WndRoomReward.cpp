#include "dialogs/WndRoomReward.h"

#include "core/AppContext.h"
#include "dialogs/PayoutText.h"
#include "dialogs/SignedInRequest.h"
#include "facade/AppSendMsg.h"
#include "platform/uikit/ControlUI.h"
#include "platform/uikit/PaintManagerUI.h"

CWndRoomReward::CWndRoomReward(CAppContext& context)
    : CDialogWnd(context, {L"_RoomRewardWnd", L"WndRoomReward.xml", false}) {}

void CWndRoomReward::InitWindow() {
    m_button = m_PaintManager.FindControl(L"btn_confirm");
    if (m_button) m_button->SetText(payout::kCollected);
}

void CWndRoomReward::requestReward() {
    if (!m_context.m_pSendMsg) return;
    const auto own = SignedInRequest<SignedInUser>(m_context);
    m_context.m_pSendMsg->requestRoomReward(own.roomid, own.userid, own.usertoken,
                                            [this](_msg_room_reward_resp*& reply) {
                                                const auto owned = libWebsSockt::adopt(reply);
                                                if (owned) show(*owned);
                                            });
}

void CWndRoomReward::show(const _msg_room_reward_resp& reply) {
    const auto setText = [this](const wchar_t* name, const std::wstring& text) {
        if (ui::CControlUI* label = m_PaintManager.FindControl(name)) label->SetText(text);
    };
    setText(L"label_usernumber", std::to_wstring(reply.usernumber));
    setText(L"label_addressnumber", std::to_wstring(reply.addressnumber));
    setText(L"label_goodnumber", std::to_wstring(reply.goodnumber));
    m_rewardMoney = reply.rewardmoney;
    m_goodNumber = reply.goodnumber;
    setText(L"label_rewardmoney", payout::AmountSentence(payout::kCollectReward, reply.hasstatus != 0, m_rewardMoney,
                                                          payout::Currency(m_context)));
    payout::ShowCollectButton(m_button, payout::kCollectReward, reply.hasstatus == 0 && m_rewardMoney > 0);
}

void CWndRoomReward::onNotify(ui::TNotifyUI& msg) {
    if (msg.sType != L"click" || !msg.pSender) return;
    const std::wstring& name = msg.pSender->GetName();
    if (name == L"btn_close") ShowWindow(false, false);
    else if (name == L"btn_confirm") collect();
}

// Nothing to collect without good users or an amount; a refusal keeps the
// window as it was.
void CWndRoomReward::collect() {
    if (!m_context.m_pSendMsg || m_goodNumber <= 0 || m_rewardMoney <= 0) return;
    const auto own = SignedInRequest<SignedInUser>(m_context);
    m_context.m_pSendMsg->requestReceiveReward(own.roomid, own.userid, m_rewardMoney, m_goodNumber, own.usertoken,
                                               [this](int&) {
                                                   if (ui::CControlUI* label =
                                                           m_PaintManager.FindControl(L"label_rewardmoney"))
                                                       label->SetText(payout::AmountSentence(
                                                           payout::kCollectReward, true, m_rewardMoney,
                                                           payout::Currency(m_context)));
                                                   payout::ShowCollectButton(m_button, payout::kCollectReward, false);
                                               });
}
