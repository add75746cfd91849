/*
 * Carries the chat input windows' requests to the rest of the client. Hall lookups go through
 * hall(), which prefers a hall set by setHall and otherwise takes the main frame's. Each query
 * falls back to a neutral value when there is no hall: a null handle, user 0 or false. Sending
 * builds a short-lived CHallActionHost over that hall and the context. The editing, emotion, font
 * and broadcast calls pass unchanged to the popup manager.
 */
#include "frame/ChatFrameImpl.h"

#include "core/AppContext.h"
#include "frame/AppPopupMgr.h"
#include "frame/HallActionHost.h"
#include "frame/MainFrm.h"
#include "frame/RoomActions.h"
#include "frame/WndHall.h"
#include "platform/uikit/OptionUI.h"

CChatFrame::CChatFrame(CAppPopupMgr& popups, CAppContext* context) : m_popups(popups), m_context(context) {}

CWndHall* CChatFrame::hall() const {
    if (m_hall) return m_hall;
    return g_pMainFrm ? g_pMainFrm->getHall() : nullptr;
}

// A null context given to the constructor selects the process-wide instance.
CAppContext& CChatFrame::context() const { return m_context ? *m_context : CAppContext::instance(); }

win::HWND CChatFrame::hallWindow() const {
    CWndHall* window = hall();
    return window ? window->GetHWND() : win::HWND();
}

int CChatFrame::chatTargetUserId() const {
    CWndHall* window = hall();
    return window ? window->chatTargetUserId() : 0;
}

bool CChatFrame::isSendDense() const {
    CWndHall* window = hall();
    auto* option =
        window ? dynamic_cast<ui::COptionUI*>(window->GetPaintManager().FindControl(L"btn_send_dense")) : nullptr;
    // Dense sending is the selection state of the hall's btn_send_dense option. A missing hall or
    // control reads as off.
    return option && option->IsSelected();
}

void CChatFrame::sendRoomChat(int targetUserId, int msgType, const std::wstring& text) {
    // The host exists only for this call. hall() may be null here and is passed on as is.
    CHallActionHost host(hall(), context());
    SendRoomChat(host, targetUserId, msgType, text);
}

int CChatFrame::showEditMsg(win::HWND owner) { return m_popups.showEditMsg(owner); }

int CChatFrame::showAddMsg(win::HWND owner, int addFlag, int messageId) {
    return m_popups.showAddMsg(owner, addFlag, messageId);
}

void CChatFrame::showEmotion(win::HWND owner, const ui::Rect& anchor) { m_popups.showEmotion(owner, anchor); }

void CChatFrame::chooseFont(win::HWND owner, ui::CRichEditUI* input) { m_popups.chooseFont(owner, input); }

int CChatFrame::showEditBroad(win::HWND owner) { return m_popups.showEditBroad(owner); }
