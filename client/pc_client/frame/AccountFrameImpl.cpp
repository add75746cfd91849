#include "frame/AccountFrameImpl.h"

#include "chat/AppChatMessage.h"
#include "core/AppContext.h"
#include "frame/AppPopupMgr.h"
#include "frame/MainFrm.h"
#include "frame/WndHall.h"

CAccountFrame::CAccountFrame(CAppContext* context) : m_context(context) {}

CWndHall* CAccountFrame::hall() const {
    if (m_hall) return m_hall;
    return g_pMainFrm ? g_pMainFrm->getHall() : nullptr;
}

CAppContext& CAccountFrame::context() const { return m_context ? *m_context : CAppContext::instance(); }

int CAccountFrame::showToolTip(win::HWND owner, const std::wstring& text) { return ShowToolTip(owner, text); }

win::HWND CAccountFrame::hallWindow() const {
    CWndHall* window = hall();
    return window ? window->GetHWND() : win::HWND();
}

bool CAccountFrame::isRoomPageShown() const {
    CWndHall* window = hall();
    return window && window->isRoomPageShown();
}

void CAccountFrame::showLimitsTip(const std::wstring& text) {
    if (CAppChatMessage* chat = context().m_pChatMessage) chat->showLimitsTip(text);
}
