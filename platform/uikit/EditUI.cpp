#include "platform/uikit/EditUI.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "platform/uikit/PaintManagerUI.h"
#include "platform/uikit/RenderEngine.h"
#include "platform/uikit/WindowMessages.h"

namespace ui {

CEditUI::CEditUI() { m_textPadding = {2, 0, 2, 0}; }

std::wstring CEditUI::GetClass() const { return L"EditUI"; }

void* CEditUI::GetInterface(std::wstring_view name) {
    if (name == L"Edit") return this;
    return CLabelUI::GetInterface(name);
}

void CEditUI::SetText(const std::wstring& text) {
    SetLimitedText(text);
    m_caret = m_text.size();
    m_history.Clear();
}

void CEditUI::SetLimitedText(const std::wstring& text) {
    std::wstring limited = m_maxChar > 0 && text.size() > static_cast<size_t>(m_maxChar) ? text.substr(0, m_maxChar) : text;
    CLabelUI::SetText(limited);
}

void CEditUI::SetCaret(size_t caret) {
    m_caret = std::min(caret, m_text.size());
    m_history.EndTyping();
    Invalidate();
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

void CEditUI::ChangeByUser(std::wstring text, size_t caret, bool typing) {
    if (text == m_text) return;
    m_history.Record({m_text, m_caret}, typing);
    SetLimitedText(text);
    m_caret = std::min(caret, m_text.size());
    if (m_manager) m_manager->SendNotify(this, L"textchanged");
}

void CEditUI::MoveCaret(uint32_t key) {
    switch (key) {
        case VK_LEFT:
            if (m_caret > 0) SetCaret(m_caret - 1);
            break;
        case VK_RIGHT: SetCaret(m_caret + 1); break;
        case VK_HOME: SetCaret(0); break;
        case VK_END: SetCaret(m_text.size()); break;
        default: break;
    }
}

void CEditUI::Undo() {
    if (!IsEditable()) return;
    std::optional<State> before = m_history.Undo();
    if (!before) return;
    SetLimitedText(before->text);
    m_caret = std::min(before->caret, m_text.size());
    if (m_manager) m_manager->SendNotify(this, L"textchanged");
}

void CEditUI::DoEvent(TEventUI& event) {
    switch (event.Type) {
        case UIEVENT_SETFOCUS:
        case UIEVENT_KILLFOCUS:
            m_focused = event.Type == UIEVENT_SETFOCUS;
            m_history.EndTyping();
            Invalidate();
            return;
        case UIEVENT_KEYDOWN:
            switch (event.chKey) {
                case VK_RETURN:
                    if (m_manager) m_manager->SendNotify(this, L"return");
                    break;
                case VK_BACK:
                    if (IsEditable() && m_caret > 0) {
                        std::wstring text = m_text;
                        text.erase(m_caret - 1, 1);
                        ChangeByUser(std::move(text), m_caret - 1, false);
                    }
                    break;
                case VK_DELETE:
                    if (IsEditable() && m_caret < m_text.size()) {
                        std::wstring text = m_text;
                        text.erase(m_caret, 1);
                        ChangeByUser(std::move(text), m_caret, false);
                    }
                    break;
                case VK_LEFT:
                case VK_RIGHT:
                case VK_HOME:
                case VK_END: MoveCaret(event.chKey); break;
                case VK_TAB: CLabelUI::DoEvent(event); break;
                default: break;
            }
            return;
        case UIEVENT_CHAR: {
            wchar_t ch = event.chKey;
            // Ctrl+Z arrives as its control character.
            if (ch == 0x1A) {
                Undo();
                return;
            }
            if (!IsEditable() || ch < 0x20 || ch == 0x7F) return;
            if (m_numberOnly && (ch < L'0' || ch > L'9')) return;
            if (m_maxChar > 0 && m_text.size() >= static_cast<size_t>(m_maxChar)) return;
            std::wstring text = m_text;
            text.insert(m_caret, 1, ch);
            ChangeByUser(std::move(text), m_caret + 1, true);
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
        Size before = m_layout.Measure(m_manager, shown.substr(0, m_caret), m_font, m_textStyle, false, 0);
        int x = std::min(rc.left + before.cx + 1, rc.right - 1);
        int height = std::min(text.cy > 0 ? text.cy : 14, rc.GetHeight());
        int top = rc.top + (rc.GetHeight() - height) / 2;
        CRenderEngine::DrawColor(cr, {x, top, x + 1, top + height}, CurrentTextColor());
    }
}

}  // namespace ui
