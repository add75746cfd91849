#include "chat/WndShortcut.h"

#include "chat/ChatFrameInterface.h"
#include "config/AppConfig.h"
#include "core/AppContext.h"
#include "model/RoomObj.h"
#include "platform/uikit/ListUI.h"

CWndShortcut::CWndShortcut(CAppContext& context, IChatFrame& frame)
    : CDialogWnd(context, {L"_ShortcutSendWnd", L"WndShortcutSend.xml", false}), m_frame(frame) {}

void CWndShortcut::InitWindow() { m_list = dynamic_cast<ui::CListUI*>(m_PaintManager.FindControl(L"list_shortsend")); }

void CWndShortcut::loadMessageList() {
    if (m_list && m_context.m_pConfig) m_rows.fill(*m_list, m_PaintManager, m_context.m_pConfig->m_messages);
}

void CWndShortcut::onNotify(ui::TNotifyUI& msg) {
    if (msg.sType == L"click" && msg.pSender && msg.pSender->GetName() == L"btn_edit_shortcut") {
        if (m_frame.showEditMsg(m_frame.hallWindow()) == kChanged) loadMessageList();
    } else if (msg.sType == L"itemclick" && CMessageRows::isRowOf(msg.pSender, L"list_shortsend")) {
        send(CMessageRows::textOf(*msg.pSender));
    }
}

void CWndShortcut::onDeactivate() { ShowWindow(false, false); }

// The room's checks (barred user, private chat permission) refuse with a tip
// in the chat. A target who is not in the room makes the line public.
void CWndShortcut::send(const std::wstring& text) {
    const int target = m_frame.chatTargetUserId();
    const std::shared_ptr<CRoomObj> room = m_context.getCurrentRoom();
    const int targetId = target != 0 && room && room->findUser(target) ? target : 0;
    m_frame.sendRoomChat(targetId, m_frame.isSendDense() ? 1 : 0, text);
}
