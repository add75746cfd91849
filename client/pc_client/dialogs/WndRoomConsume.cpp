#include "dialogs/WndRoomConsume.h"

#include <memory>

#include "core/AppContext.h"
#include "dialogs/PayoutText.h"
#include "dialogs/SignedInRequest.h"
#include "facade/AppSendMsg.h"
#include "platform/uikit/ControlUI.h"
#include "platform/uikit/PaintManagerUI.h"

CWndRoomConsume::CWndRoomConsume(CAppContext& context)
    : CDialogWnd(context, {L"_RoomConsumeWnd", L"WndRoomConsume.xml", false}) {}

void CWndRoomConsume::InitWindow() {
    m_button = m_PaintManager.FindControl(L"btn_confirm");
    if (m_button) m_button->SetText(payout::kCollected);
}

void CWndRoomConsume::requestConsume() {
    if (!m_context.m_pSendMsg) return;
    const auto own = SignedInRequest<SignedInUser>(m_context);
    m_context.m_pSendMsg->requestRoomConsume(own.roomid, own.userid, own.usertoken,
                                             [this](_msg_room_consume_resp*& reply) {
                                                 const auto owned = libWebsSockt::adopt(reply);
                                                 if (owned) show(*owned);
                                             });
}

void CWndRoomConsume::show(const _msg_room_consume_resp& reply) {
    const auto setText = [this](const wchar_t* name, const std::wstring& text) {
        if (ui::CControlUI* label = m_PaintManager.FindControl(name)) label->SetText(text);
    };
    setText(L"label_pastsnumber", std::to_wstring(reply.pastsnumber));
    setText(L"label_todaynumber", std::to_wstring(reply.todaynumber));
    setText(L"label_monthnumber", std::to_wstring(reply.monthnumber));
    m_rewardMoney = reply.rewardmoney;
    m_consume = reply.pastsnumber;
    setText(L"label_rewardmoney", payout::AmountSentence(payout::kCollectReward, reply.hasstatus != 0, m_rewardMoney,
                                                          payout::Currency(m_context)));
    payout::ShowCollectButton(m_button, payout::kCollectReward, reply.hasstatus == 0 && m_rewardMoney > 0);
}

void CWndRoomConsume::onNotify(ui::TNotifyUI& msg) {
    if (msg.sType != L"click" || !msg.pSender) return;
    const std::wstring& name = msg.pSender->GetName();
    if (name == L"btn_close") ShowWindow(false, false);
    else if (name == L"btn_confirm") collect();
}

// A refusal keeps the window as it was.
void CWndRoomConsume::collect() {
    if (!m_context.m_pSendMsg) return;
    const auto own = SignedInRequest<SignedInUser>(m_context);
    m_context.m_pSendMsg->requestReceiveConsume(own.roomid, own.userid, m_rewardMoney, m_consume, own.usertoken,
                                                [this](int&) {
                                                    if (ui::CControlUI* label =
                                                            m_PaintManager.FindControl(L"label_rewardmoney"))
                                                        label->SetText(payout::AmountSentence(
                                                            payout::kCollectReward, true, m_rewardMoney,
                                                            payout::Currency(m_context)));
                                                    payout::ShowCollectButton(m_button, payout::kCollectReward, false);
                                                });
}
