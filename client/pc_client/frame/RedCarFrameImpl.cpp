/*
 * Serves both the red envelope host and the car mall host by forwarding. Tool tips go to the
 * shared ShowToolTip, limit tips and car notices go to the context's room chat, and the balance
 * refresh goes to a hall's labels. The hall is the one given to setHall, or otherwise the main
 * frame's, resolved on every call; the context is the one given, or CAppContext::instance().
 */
#include "frame/RedCarFrameImpl.h"

#include "chat/AppChatMessage.h"
#include "core/AppContext.h"
#include "frame/AppPopupMgr.h"
#include "frame/MainFrm.h"
#include "frame/RoomActions.h"
#include "frame/WndHall.h"
#include "platform/uikit/LabelUI.h"
#include "platform/uikit/PaintManagerUI.h"

CRedCarFrame::CRedCarFrame(CAppContext* context) : m_context(context) {}

CWndHall* CRedCarFrame::hall() const {
    // A hall set through setHall takes precedence and is not owned here.
    if (m_hall) return m_hall;
    return g_pMainFrm ? g_pMainFrm->getHall() : nullptr;
}

CAppContext& CRedCarFrame::context() const { return m_context ? *m_context : CAppContext::instance(); }

int CRedCarFrame::showToolTip(win::HWND owner, const std::wstring& text) { return ShowToolTip(owner, text); }

void CRedCarFrame::showLimitsTip(const std::wstring& text) {
    if (CAppChatMessage* chat = context().m_pChatMessage) chat->showLimitsTip(text);
}

void CRedCarFrame::refreshWealth() {
    CWndHall* window = hall();
    if (!window) return;
    ui::CPaintManagerUI& pm = window->GetPaintManager();
    // The labels are found by name in the hall's paint manager; a missing control, or one that is
    // not a label, reaches RefreshSelfWealth as null.
    RefreshSelfWealth(dynamic_cast<ui::CLabelUI*>(pm.FindControl(L"label_min_sfot_money")),
                      dynamic_cast<ui::CLabelUI*>(pm.FindControl(L"label_min_user_money")),
                      dynamic_cast<ui::CLabelUI*>(pm.FindControl(L"label_min_prop_money")));
}

void CRedCarFrame::showCarPurchased(const std::wstring& carName) {
    if (CAppChatMessage* chat = context().m_pChatMessage) chat->showCarPurchased(carName);
}

void CRedCarFrame::showCarRefuel(const std::wstring& carName, int fuel) {
    if (CAppChatMessage* chat = context().m_pChatMessage) chat->showCarRefuel(carName, fuel);
}
