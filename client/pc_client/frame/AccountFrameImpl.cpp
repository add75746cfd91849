/*
 * Implements IAccountFrame by forwarding each call to the hall window, the room chat or the popup
 * manager. Each target is looked up at call time: from the hall or context given, else from the
 * main frame's hall or CAppContext::instance(). A missing target makes the call do nothing, and
 * makes the queries return a null window or false.
 */
#include "frame/AccountFrameImpl.h"

#include "chat/AppChatMessage.h"
#include "core/AppContext.h"
#include "dialogs/WndShowMinute.h"
#include "dialogs/WndShowMoeny.h"
#include "frame/AppPopupMgr.h"
#include "frame/MainFrm.h"
#include "frame/WndHall.h"

CAccountFrame::CAccountFrame(CAppContext* context) : m_context(context) {}

CWndHall* CAccountFrame::hall() const {
    // A hall set through setHall wins; otherwise the main frame's, which is null while there is no
    // main frame.
    if (m_hall) return m_hall;
    return g_pMainFrm ? g_pMainFrm->getHall() : nullptr;
}

CAppContext& CAccountFrame::context() const { return m_context ? *m_context : CAppContext::instance(); }

int CAccountFrame::showToolTip(win::HWND owner, const std::wstring& text) { return ShowToolTip(owner, text); }

win::HWND CAccountFrame::hallWindow() const {
    CWndHall* window = hall();
    // Gives a default-made HWND when there is no hall.
    return window ? window->GetHWND() : win::HWND();
}

bool CAccountFrame::isRoomPageShown() const {
    CWndHall* window = hall();
    return window && window->isRoomPageShown();
}

void CAccountFrame::showLimitsTip(const std::wstring& text) {
    if (CAppChatMessage* chat = context().m_pChatMessage) chat->showLimitsTip(text);
}

void CAccountFrame::floatMoney(std::int64_t amount) {
    CWndHall* window = hall();
    if (CWndShowMoeny* toast = window ? window->moneyToast() : nullptr) toast->showAmount(amount);
}

void CAccountFrame::floatMinute(std::int64_t amount) {
    CWndHall* window = hall();
    if (CWndShowMinute* toast = window ? window->minuteToast() : nullptr) toast->showAmount(amount);
}

void CAccountFrame::showExchangeTip(const _msg_money_exchange_resp& reply) {
    if (CAppChatMessage* chat = context().m_pChatMessage) chat->showExchange(reply);
}

void CAccountFrame::openUserPage() {
    if (CWndHall* window = hall()) window->openUserPage();
}

void CAccountFrame::showPersonal(win::HWND owner, int page) {
    if (CAppPopupMgr* popups = context().m_pPopupMgr) popups->showPersonal(owner, page);
}

void CAccountFrame::showUserPay(win::HWND owner) {
    if (CAppPopupMgr* popups = context().m_pPopupMgr) popups->showUserPay(owner, 0, 0);
}

void CAccountFrame::showExchange(win::HWND owner) {
    if (CAppPopupMgr* popups = context().m_pPopupMgr) popups->showExchange(owner);
}
