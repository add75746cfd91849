/*
 * Binds the password edit and focuses it, so typing can start at once. Only click and Return
 * notifications are acted on. Confirm copies the text into the caller's string before wiping the
 * edit and closing; close wipes the edit without copying anything.
 */
#include "frame/WndRoomPasswd.h"

#include "frame/AppPopupMgr.h"
#include "platform/uikit/UIlib.h"

CWndRoomPasswd::CWndRoomPasswd(std::wstring& password, CAppConfig* config) : m_password(password), m_config(config) {}

std::wstring CWndRoomPasswd::GetWindowClassName() const { return L"_RoomPasswdWnd"; }

std::wstring CWndRoomPasswd::GetSkinFolder() { return L"skin/"; }

std::wstring CWndRoomPasswd::GetSkinFile() { return L"WndRoomPasswd.xml"; }

void CWndRoomPasswd::InitWindow() {
    m_edit = static_cast<ui::CEditUI*>(m_PaintManager.FindControl(L"edit_room_passwd"));
    if (m_edit) m_edit->SetFocus();
}

void CWndRoomPasswd::Notify(ui::TNotifyUI& msg) {
    if (msg.sType == L"windowinit") {
        if (m_config) ApplyChangeSkin(m_PaintManager, *m_config);
        return;
    }
    if (!msg.pSender) return;
    // Return in the password confirms it, as the confirm button does.
    const bool returned = msg.sType == L"return" && msg.pSender == m_edit;
    if (msg.sType != L"click" && !returned) return;
    const std::wstring& name = msg.pSender->GetName();
    // Return is checked by pointer, so it confirms whatever name the edit has.
    if (name == L"btn_confirm" || returned) {
        // A skin without the edit confirms an empty password.
        m_password = m_edit ? m_edit->GetText() : std::wstring();
        wipeEdit();
        Close(kConfirmed);
    } else if (name == L"btn_close") {
        wipeEdit();
        Close(kClosed);
    }
}

// The typed password stays in no control once the window is done with it.
void CWndRoomPasswd::wipeEdit() {
    if (m_edit) m_edit->SetText(L"");
}
