#include "platform/uikit/EditUI.h"

#include <algorithm>

#include "platform/uikit/PaintManagerUI.h"
#include "platform/uikit/RenderEngine.h"

namespace ui {

CEditUI::CEditUI() { m_textPadding = {2, 0, 2, 0}; }

std::wstring CEditUI::GetClass() const { return L"EditUI"; }

void* CEditUI::GetInterface(std::wstring_view name) {
    if (name == L"Edit") return this;
    return CLabelUI::GetInterface(name);
}

void CEditUI::SetText(const std::wstring& text) {
    std::wstring limited = m_maxChar > 0 && text.size() > static_cast<size_t>(m_maxChar) ? text.substr(0, m_maxChar) : text;
    CLabelUI::SetText(limited);
}

void CEditUI::SetMaxChar(int maxChar) {
    m_maxChar = maxChar;
    if (m_maxChar > 0 && m_text.size() > static_cast<size_t>(m_maxChar)) SetText(m_text);
}

void CEditUI::SetPasswordMode(bool password) {
    m_password = password;
    Invalidate();
}

void CEditUI::SetPasswordChar(wchar_t ch) {
    if (ch) m_passwordChar = ch;
    Invalidate();
}

std::wstring CEditUI::GetDisplayText() const {
    return m_password ? std::wstring(m_text.size(), m_passwordChar) : m_text;
}

void CEditUI::SetAttribute(const std::wstring& name, const std::wstring& value) {
    if (name == L"maxchar") {
        SetMaxChar(ParseInt(value, 255));
    } else if (name == L"readonly") {
        SetReadOnly(ParseBool(value));
    } else if (name == L"password") {
        SetPasswordMode(ParseBool(value));
    } else if (name == L"passwordchar") {
        if (!value.empty()) SetPasswordChar(value[0]);
    } else if (name == L"numberonly") {
        SetNumberOnly(ParseBool(value));
    } else {
        CLabelUI::SetAttribute(name, value);
    }
}

void CEditUI::ChangeByUser(std::wstring text) {
    if (text == m_text) return;
    SetText(text);
    if (m_manager) m_manager->SendNotify(this, L"textchanged");
}

void CEditUI::DoEvent(TEventUI& event) {
    switch (event.Type) {
        case UIEVENT_SETFOCUS:
        case UIEVENT_KILLFOCUS:
            m_focused = event.Type == UIEVENT_SETFOCUS;
            Invalidate();
            return;
        case UIEVENT_KEYDOWN:
            if (event.chKey == VK_RETURN) {
                if (m_manager) m_manager->SendNotify(this, L"return");
            } else if (event.chKey == VK_BACK) {
                if (!m_readOnly && IsEnabled() && !m_text.empty()) ChangeByUser(m_text.substr(0, m_text.size() - 1));
            } else if (event.chKey == VK_TAB) {
                CLabelUI::DoEvent(event);
            }
            return;
        case UIEVENT_CHAR: {
            wchar_t ch = event.chKey;
            if (m_readOnly || !IsEnabled() || ch < 0x20 || ch == 0x7F) return;
            if (m_numberOnly && (ch < L'0' || ch > L'9')) return;
            if (m_maxChar > 0 && m_text.size() >= static_cast<size_t>(m_maxChar)) return;
            ChangeByUser(m_text + ch);
            return;
        }
        default:
            CLabelUI::DoEvent(event);
    }
}

void CEditUI::PaintText(cairo_t* cr) {
    if (!m_manager) return;
    Rect rc = m_rcItem.Deflate(m_textPadding);
    std::wstring shown = GetDisplayText();
    if (!shown.empty()) m_layout.Draw(cr, m_manager, rc, shown, CurrentTextColor(), m_font, m_textStyle, false);
    if (m_focused && !m_readOnly) {
        Size text = m_layout.Measure(m_manager, shown, m_font, m_textStyle, false, 0);
        int x = std::min(rc.left + text.cx + 1, rc.right - 1);
        int height = std::min(text.cy > 0 ? text.cy : 14, rc.GetHeight());
        int top = rc.top + (rc.GetHeight() - height) / 2;
        CRenderEngine::DrawColor(cr, {x, top, x + 1, top + height}, CurrentTextColor());
    }
}

}  // namespace ui
