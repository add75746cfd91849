/*
 * Runs the common-message list. Rows come from the config's messages through CMessageRows, and a
 * row click records its id in m_selectedId. Adding or editing opens the frame's add-message
 * dialog, and the list is reloaded only when that dialog returns kChanged. Deleting removes the
 * selected id from the config and reloads.
 */
#include "chat/WndEditMsg.h"

#include <algorithm>

#include "chat/ChatFrameInterface.h"
#include "config/AppConfig.h"
#include "core/AppContext.h"
#include "platform/uikit/ListUI.h"

CWndEditMsg::CWndEditMsg(CAppContext& context, IChatFrame& frame)
    : CDialogWnd(context, {L"_EditMsgWnd", L"WndEditMsg.xml"}), m_frame(frame) {}

void CWndEditMsg::InitWindow() { m_list = dynamic_cast<ui::CListUI*>(m_PaintManager.FindControl(L"message_items")); }

void CWndEditMsg::loadMessageList() {
    if (m_list && m_context.m_pConfig) m_rows.fill(*m_list, m_PaintManager, m_context.m_pConfig->m_messages);
}

void CWndEditMsg::onNotify(ui::TNotifyUI& msg) {
    if (msg.sType == L"itemclick" && CMessageRows::isRowOf(msg.pSender, L"message_items")) {
        m_selectedId = CMessageRows::idOf(*msg.pSender);
    } else if (msg.sType == L"click" && msg.pSender) {
        onClick(msg.pSender->GetName());
    }
}

void CWndEditMsg::onClick(const std::wstring& name) {
    if (name == L"btn_close") {
        Close(kClosed);
    } else if (name == L"btn_confirm") {
        Close(kChanged);
    } else if (name == L"btn_increase") {
        // The selected id is passed along, but with flag 1 the add dialog takes its new id from
        // NextPhraseId instead.
        if (m_frame.showAddMsg(GetHWND(), 1, m_selectedId) == kChanged) loadMessageList();
    } else if (name == L"btn_update") {
        // Editing needs a chosen row; -1 means none has been chosen yet.
        if (m_selectedId != -1 && m_frame.showAddMsg(GetHWND(), 0, m_selectedId) == kChanged) loadMessageList();
    } else if (name == L"btn_delete") {
        deleteSelected();
    }
}

// Only a row the user chose since the last reload is deleted: the reload
// leaves the list without a current row, so a second click deletes nothing.
void CWndEditMsg::deleteSelected() {
    if (!m_list || m_list->GetCurSel() < 0 || !m_context.m_pConfig) return;
    const CommonMessageList& messages = m_context.m_pConfig->m_messages;
    // m_selectedId survives a reload, so the id is checked against the config before removal.
    const bool exists = std::any_of(messages.begin(), messages.end(),
                                    [this](const auto& message) { return message->id == m_selectedId; });
    if (!exists) return;
    m_context.m_pConfig->removeMessage(m_selectedId);
    loadMessageList();
}
