/*
 * Shows the wages earned for time online in the room and sends their collection. requestWages
 * resets the button to its unknown state and sends the signed-in request. The answer comes later
 * through fillWages, which writes the figures and hours, keeps the online time and money for a
 * collection, and sets the button. collect sends those kept values with the user's token and, when
 * answered, marks the sentence collected and idles the button.
 */
#include "dialogs/WndRoomWages.h"

#include "channels/ChannelRecords.h"
#include "core/AppContext.h"
#include "dialogs/PayoutText.h"
#include "dialogs/SignedInRequest.h"
#include "facade/AppSendMsg.h"
#include "platform/uikit/InlineMarkup.h"
#include "platform/uikit/ControlUI.h"
#include "platform/uikit/PaintManagerUI.h"

CWndRoomWages::CWndRoomWages(CAppContext& context)
    : CDialogWnd(context, {L"_RoomWagesWnd", L"WndRoomWages.xml", false}) {}

void CWndRoomWages::InitWindow() {
    // The three unit labels show the app's currency and are written only here.
    const std::wstring currency = payout::Currency(m_context);
    for (const wchar_t* name : {L"label_pastunit", L"label_cansunit", L"label_todayunit"}) {
        if (ui::CControlUI* label = m_PaintManager.FindControl(name)) label->SetText(currency);
    }
    m_button = m_PaintManager.FindControl(L"btn_confirm");
    payout::ShowUnknownPayout(m_button, payout::kCollectWages);
}

void CWndRoomWages::requestWages() {
    payout::ShowUnknownPayout(m_button, payout::kCollectWages);
    if (m_context.m_pSendMsg) m_context.m_pSendMsg->sendUserWages(SignedInRequest<_msg_user_wages_req>(m_context));
}

void CWndRoomWages::fillWages(const _tagUserWagesResp& wages) {
    const auto setText = [this](const wchar_t* name, const std::wstring& text) {
        if (ui::CControlUI* label = m_PaintManager.FindControl(name)) label->SetText(text);
    };
    setText(L"label_pastwages", std::to_wstring(wages.pastwages));
    setText(L"label_canswages", std::to_wstring(wages.canswages));
    setText(L"label_todaywages", std::to_wstring(wages.todaywages));
    // The date comes from the service and is escaped so it cannot open or close the label's inline
    // colour markup; only the hours sit inside the colour span.
    setText(L"label_pasttime", L"您在本房间昨日(" + ui::EscapeInlineMarkup(wages.onlinedate) + L")在线{c #00F97A7A}" +
                                   std::to_wstring(wages.onlinetime) + L"{/c}小时");
    setText(L"label_todaytime", L"今日在线{c #00F97A7A}" + std::to_wstring(wages.todaystime) + L"{/c}小时");
    setText(L"label_cansmoney", payout::AmountSentence(payout::kCollectWages, wages.is_status != 0, wages.moneywages,
                                                       payout::Currency(m_context)));
    m_onlineTime = wages.onlinetime;
    m_moneyWages = wages.moneywages;
    // The button waits only while is_status is 0 and there is money: status 0 with 12 waits,
    // status 0 with 0 or status 1 with 12 does not.
    payout::ShowCollectButton(m_button, payout::kCollectWages, wages.is_status == 0 && wages.moneywages > 0);
}

void CWndRoomWages::onNotify(ui::TNotifyUI& msg) {
    if (msg.sType != L"click" || !msg.pSender) return;
    const std::wstring& name = msg.pSender->GetName();
    if (name == L"btn_close")
        ShowWindow(false, false);
    else if (name == L"btn_confirm")
        collect();
}

// The request answers before it returns: a refusal, or no answer, says so
// and leaves the button for another try.
void CWndRoomWages::collect() {
    if (!m_context.m_pSendMsg) return;
    const auto own = SignedInRequest<SignedInUser>(m_context);
    // Looked up once so the answer and the failure path write the same control; a layout without
    // it skips both texts but the button still updates.
    ui::CControlUI* label = m_PaintManager.FindControl(L"label_cansmoney");
    bool collected = false;
    m_context.m_pSendMsg->requestReceiveWages(
        own.roomid, own.userid, m_moneyWages, m_onlineTime, own.usertoken, [this, label, &collected](int&) {
            collected = true;
            if (label)
                label->SetText(
                    payout::AmountSentence(payout::kCollectWages, true, m_moneyWages, payout::Currency(m_context)));
            payout::ShowCollectButton(m_button, payout::kCollectWages, false);
        });
    if (!collected && label) label->SetText(payout::kNotCollected);
}
