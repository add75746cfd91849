#include "platform/uikit/EditUI.h"

#include <algorithm>
#include <cwctype>
#include <optional>
#include <utility>

#include "platform/uikit/PaintManagerUI.h"
#include "platform/uikit/RenderEngine.h"
#include "platform/uikit/WindowMessages.h"

namespace ui {

namespace {

constexpr Color kSelectionColor = 0xFF3399FF;
constexpr Color kSelectedTextColor = 0xFFFFFFFF;

}  // namespace

CEditUI::CEditUI() { m_textPadding = {2, 0, 2, 0}; }

std::wstring CEditUI::GetClass() const { return L"EditUI"; }

void* CEditUI::GetInterface(std::wstring_view name) {
    if (name == L"Edit") return this;
    return CLabelUI::GetInterface(name);
}

void CEditUI::SetText(const std::wstring& text) {
    SetLimitedText(text);
    m_anchor = m_caret = m_text.size();
    m_history.Clear();
}

void CEditUI::SetLimitedText(const std::wstring& text) {
    std::wstring limited =
        m_maxChar > 0 && text.size() > static_cast<size_t>(m_maxChar) ? text.substr(0, m_maxChar) : text;
    // A password leaves no copy of its old text behind.
    if (m_password) std::fill(m_text.begin(), m_text.end(), L'\0');
    CLabelUI::SetText(limited);
    if (m_password) std::fill(limited.begin(), limited.end(), L'\0');
}

void CEditUI::SetCaret(size_t caret) { MoveCaretTo(caret, false); }

void CEditUI::MoveCaretTo(size_t caret, bool extend) {
    m_caret = std::min(caret, m_text.size());
    if (!extend) m_anchor = m_caret;
    m_history.EndTyping();
    Invalidate();
}

void CEditUI::SetSel(int start, int end) {
    const size_t length = m_text.size();
    if (start < 0) {
        m_anchor = m_caret = length;
    } else {
        m_anchor = std::min(static_cast<size_t>(start), length);
        m_caret = end < 0 ? length : std::min(static_cast<size_t>(end), length);
    }
    m_history.EndTyping();
    Invalidate();
}

void CEditUI::GetSel(size_t& start, size_t& end) const {
    start = std::min(m_anchor, m_caret);
    end = std::max(m_anchor, m_caret);
}

Point CEditUI::PosFromChar(size_t index) {
    if (!m_manager) return {};
    Rect caret = m_layout.CaretRect(m_manager, TextRect(), GetDisplayText(), m_font, m_textStyle,
                                    std::min(index, m_text.size()));
    return {caret.left, caret.top};
}

size_t CEditUI::CharFromPos(Point pt) {
    if (!m_manager) return m_caret;
    return m_layout.IndexAt(m_manager, TextRect(), GetDisplayText(), m_font, m_textStyle, pt.x);
}

// A word is a run of characters that are all blanks or all not.
void CEditUI::SelectWordAt(size_t index) {
    const std::wstring shown = GetDisplayText();
    if (shown.empty()) return;
    size_t at = std::min(index, shown.size() - 1);
    const bool blank = std::iswspace(shown[at]) != 0;
    size_t first = at;
    while (first > 0 && (std::iswspace(shown[first - 1]) != 0) == blank) --first;
    size_t last = at + 1;
    while (last < shown.size() && (std::iswspace(shown[last]) != 0) == blank) ++last;
    m_anchor = first;
    m_caret = last;
    m_history.EndTyping();
    Invalidate();
}

void CEditUI::SetMaxChar(int maxChar) {
    m_maxChar = maxChar;
    if (m_maxChar > 0 && m_text.size() > static_cast<size_t>(m_maxChar)) SetText(m_text);
}

// In password mode no earlier text is kept for undoing, and text that is
// replaced is overwritten first.
void CEditUI::SetPasswordMode(bool password) {
    m_password = password;
    if (password) m_history.Clear();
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
    } else if (name == L"tipvalue") {
        m_tip = value;
    } else if (name == L"tipvaluecolor") {
        if (auto color = ParseColor(value)) m_tipColor = *color;
    } else {
        CLabelUI::SetAttribute(name, value);
    }
}

void CEditUI::ChangeByUser(std::wstring text, size_t caret, bool typing) {
    if (text == m_text) {
        MoveCaretTo(caret, false);
        return;
    }
    // A password's earlier texts are not kept for undoing.
    if (!m_password) m_history.Record({m_text, m_anchor, m_caret}, typing);
    SetLimitedText(text);
    m_anchor = m_caret = std::min(caret, m_text.size());
    if (m_manager) m_manager->SendNotify(this, L"textchanged");
}

void CEditUI::ReplaceSel(const std::wstring& text, bool typing) {
    size_t start = 0;
    size_t end = 0;
    GetSel(start, end);
    std::wstring changed = m_text;
    changed.replace(start, end - start, text);
    if (m_maxChar > 0 && changed.size() > static_cast<size_t>(m_maxChar)) return;
    ChangeByUser(std::move(changed), start + text.size(), typing);
}

void CEditUI::MoveCaret(uint32_t key, bool extend) {
    size_t start = 0;
    size_t end = 0;
    GetSel(start, end);
    // Without Shift a selection collapses to the end the key points at.
    const bool collapse = !extend && HasSelection();
    switch (key) {
        case VK_LEFT:
            MoveCaretTo(collapse ? start : m_caret - (m_caret > 0 ? 1 : 0), extend);
            break;
        case VK_RIGHT:
            MoveCaretTo(collapse ? end : m_caret + 1, extend);
            break;
        case VK_HOME:
            MoveCaretTo(0, extend);
            break;
        case VK_END:
            MoveCaretTo(m_text.size(), extend);
            break;
        default:
            break;
    }
}

void CEditUI::Undo() {
    if (!IsEditable()) return;
    std::optional<State> before = m_history.Undo();
    if (!before) return;
    SetLimitedText(before->text);
    m_anchor = std::min(before->anchor, m_text.size());
    m_caret = std::min(before->caret, m_text.size());
    if (m_manager) m_manager->SendNotify(this, L"textchanged");
}

void CEditUI::DoEvent(TEventUI& event) {
    const bool shift = (event.wKeyState & UIKEY_SHIFT) != 0;
    switch (event.Type) {
        case UIEVENT_SETFOCUS:
        case UIEVENT_KILLFOCUS:
            m_focused = event.Type == UIEVENT_SETFOCUS;
            m_selecting = false;
            m_history.EndTyping();
            Invalidate();
            return;
        case UIEVENT_BUTTONDOWN:
            if (!IsEnabled()) return;
            m_selecting = true;
            MoveCaretTo(CharFromPos(event.ptMouse), shift);
            return;
        case UIEVENT_DBLCLICK:
            if (!IsEnabled()) return;
            m_selecting = false;
            SelectWordAt(CharFromPos(event.ptMouse));
            return;
        case UIEVENT_MOUSEMOVE:
            if (m_selecting) MoveCaretTo(CharFromPos(event.ptMouse), true);
            return;
        case UIEVENT_BUTTONUP:
            m_selecting = false;
            return;
        case UIEVENT_KEYDOWN:
            switch (event.chKey) {
                case VK_RETURN:
                    if (m_manager) m_manager->SendNotify(this, L"return");
                    break;
                case VK_BACK:
                    if (!IsEditable()) break;
                    if (HasSelection()) {
                        ReplaceSel(L"", false);
                    } else if (m_caret > 0) {
                        std::wstring text = m_text;
                        text.erase(m_caret - 1, 1);
                        ChangeByUser(std::move(text), m_caret - 1, false);
                    }
                    break;
                case VK_DELETE:
                    if (!IsEditable()) break;
                    if (HasSelection()) {
                        ReplaceSel(L"", false);
                    } else if (m_caret < m_text.size()) {
                        std::wstring text = m_text;
                        text.erase(m_caret, 1);
                        ChangeByUser(std::move(text), m_caret, false);
                    }
                    break;
                case VK_LEFT:
                case VK_RIGHT:
                case VK_HOME:
                case VK_END:
                    MoveCaret(event.chKey, shift);
                    break;
                case VK_TAB:
                    CLabelUI::DoEvent(event);
                    break;
                default:
                    break;
            }
            return;
        case UIEVENT_CHAR: {
            wchar_t ch = event.chKey;
            // Ctrl+A and Ctrl+Z arrive as their control characters.
            if (ch == 0x01) {
                SetSelAll();
                return;
            }
            if (ch == 0x1A) {
                Undo();
                return;
            }
            if (!IsEditable() || ch < 0x20 || ch == 0x7F) return;
            if (m_numberOnly && (ch < L'0' || ch > L'9')) return;
            ReplaceSel(std::wstring(1, ch), true);
            return;
        }
        default:
            CLabelUI::DoEvent(event);
    }
}

void CEditUI::PaintText(cairo_t* cr) {
    if (!m_manager) return;
    const Rect rc = TextRect();
    const std::wstring shown = GetDisplayText();
    const Color color = CurrentTextColor();
    const bool selection = m_focused && HasSelection();
    if (selection) {
        size_t start = 0;
        size_t end = 0;
        GetSel(start, end);
        const Rect from = m_layout.CaretRect(m_manager, rc, shown, m_font, m_textStyle, start);
        const Rect to = m_layout.CaretRect(m_manager, rc, shown, m_font, m_textStyle, end);
        const Rect band{std::max(from.left, rc.left), from.top, std::min(to.left, rc.right), from.bottom};
        CRenderEngine::DrawColor(cr, band, kSelectionColor);
        m_layout.Draw(cr, m_manager, rc, shown, color, m_font, m_textStyle, false);
        cairo_save(cr);
        cairo_rectangle(cr, band.left, band.top, band.GetWidth(), band.GetHeight());
        cairo_clip(cr);
        m_layout.Draw(cr, m_manager, rc, shown, kSelectedTextColor, m_font, m_textStyle, false);
        cairo_restore(cr);
    } else if (!shown.empty()) {
        m_layout.Draw(cr, m_manager, rc, shown, color, m_font, m_textStyle, false);
    } else if (!m_tip.empty()) {
        m_tipLayout.Draw(cr, m_manager, rc, m_tip, m_tipColor, m_font, m_textStyle, false);
    }
    if (m_focused && !m_readOnly && !selection) {
        Rect caret = m_layout.CaretRect(m_manager, rc, shown, m_font, m_textStyle, m_caret);
        const int x = std::min(caret.left, rc.right - 1);
        CRenderEngine::DrawColor(cr, {x, std::max(caret.top, rc.top), x + 1, std::min(caret.bottom, rc.bottom)}, color);
    }
}

}  // namespace ui
