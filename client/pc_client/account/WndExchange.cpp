/*
 * Dialog that exchanges the current user's minutes. showBalance fills the labels and preloads the
 * whole balance as the amount. The confirm button sends the typed amount, applies the service's
 * reply to the user and then closes the window.
 */
#include "account/WndExchange.h"

#include <memory>

#include "account/AccountFrame.h"
#include "account/AccountText.h"
#include "config/AppConfig.h"
#include "core/AppContext.h"
#include "core/AppEncode.h"
#include "facade/AppSendMsg.h"
#include "model/RoomObj.h"
#include "model/UserObj.h"
#include "platform/uikit/ControlUI.h"
#include "platform/uikit/PaintManagerUI.h"

CWndExchange::CWndExchange(CAppContext& context, IAccountFrame& frame)
    : CDialogWnd(context, {L"_ExchangeWnd", L"WndExchange.xml"}), m_frame(frame) {}

void CWndExchange::showBalance() {
    std::shared_ptr<CUserObj> user = m_context.getCurrentUser();
    if (!user) return;
    const int64_t minutes = user->getUserMinute();
    // Each control and service object is optional; when one is missing, that field is left
    // untouched.
    if (ui::CControlUI* held = m_PaintManager.FindControl(L"label_user_money"); held && m_context.m_pEncode)
        held->SetText(m_context.m_pEncode->formatThousands(minutes));
    if (ui::CControlUI* text = m_PaintManager.FindControl(L"label_exchange"); text && m_context.m_pConfig)
        text->SetText(m_context.m_pConfig->getAppExchange());
    if (ui::CControlUI* amount = m_PaintManager.FindControl(L"edit_exchange"))
        amount->SetText(std::to_wstring(minutes));
}

void CWndExchange::onNotify(ui::TNotifyUI& msg) {
    if (msg.sType != L"click" || !msg.pSender) return;
    const std::wstring& name = msg.pSender->GetName();
    if (name == L"btn_close" || name == L"btn_cancel")
        Close(kChanged);
    else if (name == L"btn_confirm")
        exchange();
}

void CWndExchange::exchange() {
    std::shared_ptr<CUserObj> user = m_context.getCurrentUser();
    std::shared_ptr<CRoomObj> room = m_context.getCurrentRoom();
    const win::HWND self = GetHWND();
    ui::CControlUI* edit = m_PaintManager.FindControl(L"edit_exchange");
    // A text that is no number, or does not fit 64 bits, counts as 0.
    const int64_t amount = ReadAmount(edit ? edit->GetText() : std::wstring()).value_or(0);
    // Accepts only 1 up to the minutes held: with 500 minutes, 0, 501 or an unreadable text all
    // show the error tip.
    if (!user || amount <= 0 || amount > user->getUserMinute()) {
        m_frame.showToolTip(self, L"对不起，您输入的兑换金额有误！");
        return;
    }
    CAppSendMsg* sendMsg = m_context.m_pSendMsg;
    if (!sendMsg) return;
    std::unique_ptr<_msg_money_exchange_resp> reply;
    // Outside a room the room id sent is 0.
    sendMsg->requestMoneyExchange(room ? room->getRoomId() : 0, user->getUserId(), user->getUserToken(), amount,
                                  [&](_msg_money_exchange_resp*& record) { reply = libWebsSockt::adopt(record); });
    // reply is set only if the callback ran during the call; the window is touched again only when
    // its handle still maps to this object.
    if (!reply || ui::CWindowWnd::FromHandle(self) != this) return;
    m_frame.showExchangeTip(*reply);
    m_frame.floatMoney(reply->amount);
    // Each balance is updated only when the reply carries it.
    if (reply->usermoney) user->setUserMoney(*reply->usermoney);
    if (reply->propmoney) user->setUserMinute(*reply->propmoney);
    Close(kChanged);
}
