/*
 * Runs the quick-send list: InitWindow finds the list, and loadMessageList fills it from the
 * config's common messages. A click on a row sends that row's text to the chat target. The edit
 * button opens the message editor, and the list is refilled only when the editor reports a change.
 * Losing the activation hides the window.
 */
#include "chat/WndShortcut.h"

#include "chat/ChatFrameInterface.h"
#include "chat/ChatTargetSend.h"
#include "config/AppConfig.h"
#include "core/AppContext.h"
#include "platform/uikit/ListUI.h"

CWndShortcut::CWndShortcut(CAppContext& context, IChatFrame& frame)
    : CDialogWnd(context, {L"_ShortcutSendWnd", L"WndShortcutSend.xml", false}), m_frame(frame) {}

void CWndShortcut::InitWindow() { m_list = dynamic_cast<ui::CListUI*>(m_PaintManager.FindControl(L"list_shortsend")); }

void CWndShortcut::loadMessageList() {
    // The rows helper fills the list again from m_messages; nothing happens without a list or a
    // config.
    if (m_list && m_context.m_pConfig) m_rows.fill(*m_list, m_PaintManager, m_context.m_pConfig->m_messages);
}

void CWndShortcut::onNotify(ui::TNotifyUI& msg) {
    if (msg.sType == L"click" && msg.pSender && msg.pSender->GetName() == L"btn_edit_shortcut") {
        // The editor opens over the hall window, not over this one.
        if (m_frame.showEditMsg(m_frame.hallWindow()) == kChanged) loadMessageList();
    } else if (msg.sType == L"itemclick" && CMessageRows::isRowOf(msg.pSender, L"list_shortsend")) {
        // Only item clicks on rows of list_shortsend send, and the text comes from the row itself.
        SendToChatTarget(m_context, m_frame, CMessageRows::textOf(*msg.pSender));
    }
}

void CWndShortcut::onDeactivate() { ShowWindow(false, false); }
