/*
 * Builds the message box from the skin's WndToolTip.xml and ends its modal loop with the button's
 * result: btn_confirm gives Confirmed and btn_close gives Closed. InitWindow looks up text_title
 * once; open creates and centres the window and writes the text into it; getText reads it back.
 * The skin background is applied at windowinit only when a config was given.
 */
#include "frame/WndToolTip.h"

#include "frame/AppPopupMgr.h"
#include "platform/uikit/ControlUI.h"

CWndToolTip::CWndToolTip(CAppConfig* config) : m_config(config) {}

std::wstring CWndToolTip::GetWindowClassName() const { return L"_ToolTipWnd"; }

std::wstring CWndToolTip::GetSkinFolder() { return L"skin/"; }

std::wstring CWndToolTip::GetSkinFile() { return L"WndToolTip.xml"; }

void CWndToolTip::InitWindow() { m_textTitle = m_PaintManager.FindControl(L"text_title"); }

void CWndToolTip::Notify(ui::TNotifyUI& msg) {
    if (msg.sType == L"windowinit") {
        if (m_config) ApplyChangeSkin(m_PaintManager, *m_config);
    } else if (msg.sType == L"click" && msg.pSender) {
        const std::wstring& name = msg.pSender->GetName();
        if (name == L"btn_confirm")
            Close(Confirmed);
        else if (name == L"btn_close")
            Close(Closed);
    }
}

bool CWndToolTip::open(win::HWND owner, const std::wstring& text) {
    if (!Create(owner, L"",
                ui::WS_POPUPWINDOW | ui::WS_VISIBLE | ui::WS_CLIPSIBLINGS | ui::WS_CLIPCHILDREN | ui::WS_DLGFRAME,
                ui::WS_EX_TOOLWINDOW))
        return false;
    CenterWindow();
    // When the layout has no text_title the text is kept nowhere, so getText then answers an empty
    // string.
    if (m_textTitle) {
        m_textTitle->SetText(text);
        m_textTitle->Invalidate();
    }
    return true;
}

std::wstring CWndToolTip::getText() const { return m_textTitle ? m_textTitle->GetText() : std::wstring(); }
