/*
 * A single-line text field built on the label. The text sits in m_text; m_anchor and m_caret mark
 * the selection's two ends, and GetSel orders them. User edits go through ReplaceSel or
 * ChangeByUser, which record history, apply the length limit and send "textchanged". The
 * horizontal scroll m_scrollX is recomputed by ScrollToCaret after each event and before painting.
 * The input-method composition is shown inserted at the caret without being part of the text.
 */
#include "platform/uikit/EditUI.h"

#include <algorithm>
#include <utility>

#include "platform/uikit/Clipboard.h"
#include "platform/uikit/EditCommand.h"
#include "platform/uikit/PaintManagerUI.h"
#include "platform/uikit/RenderEngine.h"
#include "platform/uikit/WindowMessages.h"
#include "platform/uikit/WordBounds.h"

namespace ui {

namespace {

constexpr Color kSelectionColor = 0xFF3399FF;
constexpr Color kSelectedTextColor = 0xFFFFFFFF;

// A single-line field takes the first line of what is pasted, without
// control characters, and no more of it than `most` characters.
std::wstring FirstLine(const std::wstring& text, size_t most) {
    std::wstring line;
    for (wchar_t ch : text) {
        // Stopping at the first line break means "ab\ncd" pastes "ab". Tabs and other control
        // characters are dropped but do not end the line.
        if (ch == L'\r' || ch == L'\n' || line.size() >= most) break;
        if (ch >= 0x20 && ch != 0x7F) line += ch;
    }
    return line;
}

}  // namespace

// The two-pixel inner margin on the left and right keeps the caret clear of the border.
CEditUI::CEditUI() { m_textPadding = {2, 0, 2, 0}; }

std::wstring CEditUI::GetClass() const { return L"EditUI"; }

void* CEditUI::GetInterface(std::wstring_view name) {
    if (name == L"Edit") return this;
    // The pointer is cast so callers asking for TextInput get the correct interface address.
    if (name == L"TextInput") return static_cast<ITextInput*>(this);
    return CLabelUI::GetInterface(name);
}

void CEditUI::SetText(const std::wstring& text) {
    SetLimitedText(text);
    // A programmatic set puts the caret at the end, with no selection, and forgets undo history.
    m_anchor = m_caret = m_text.size();
    m_history.Clear();
    ScrollToCaret();
}

void CEditUI::SetLimitedText(const std::wstring& text) {
    // A maxchar of 0 or less means no limit; otherwise longer text is cut to the first maxchar
    // characters.
    std::wstring limited =
        m_maxChar > 0 && text.size() > static_cast<size_t>(m_maxChar) ? text.substr(0, m_maxChar) : text;
    // A password leaves no copy of its old text behind.
    if (m_password) std::fill(m_text.begin(), m_text.end(), L'\0');
    CLabelUI::SetText(limited);
    // The local trimmed copy is also wiped once the label has stored its own.
    if (m_password) std::fill(limited.begin(), limited.end(), L'\0');
}

void CEditUI::SetCaret(size_t caret) {
    MoveCaretTo(caret, false);
    ScrollToCaret();
}

void CEditUI::MoveCaretTo(size_t caret, bool extend) {
    // Indices past the end clamp to the end, so callers may pass m_caret + 1 freely.
    m_caret = std::min(caret, m_text.size());
    if (!extend) m_anchor = m_caret;
    // Moving the caret breaks a typing run, so the next character starts a new undo step.
    m_history.EndTyping();
    Invalidate();
}

void CEditUI::SetSel(int start, int end) {
    const size_t length = m_text.size();
    // A negative start collapses to the end. A negative end selects from start to the end, e.g.
    // SetSel(2, -1) on "hello" selects "llo".
    if (start < 0) {
        m_anchor = m_caret = length;
    } else {
        m_anchor = std::min(static_cast<size_t>(start), length);
        m_caret = end < 0 ? length : std::min(static_cast<size_t>(end), length);
    }
    m_history.EndTyping();
    ScrollToCaret();
    Invalidate();
}

void CEditUI::GetSel(size_t& start, size_t& end) const {
    start = std::min(m_anchor, m_caret);
    end = std::max(m_anchor, m_caret);
}

// Ellipsis and word breaking are removed because a single-line field scrolls instead of shortening
// or wrapping.
unsigned CEditUI::EditStyle() const { return (m_textStyle & ~(DT_END_ELLIPSIS | DT_WORDBREAK)) | DT_SINGLELINE; }

std::wstring CEditUI::ShownText() const {
    std::wstring shown = GetDisplayText();
    // While composing, a password shows one mask character per composed character.
    if (!m_compose.empty())
        shown.insert(m_caret, m_password ? std::wstring(m_compose.size(), m_passwordChar) : m_compose);
    return shown;
}

Rect CEditUI::LayoutRect(const std::wstring& shown) {
    const Rect rc = TextRect();
    const int width = m_layout.Measure(m_manager, shown, m_font, EditStyle(), false, 0).cx + 1;
    if (width <= rc.GetWidth()) return rc;
    // Text wider than the box is laid out in a rectangle shifted left by the scroll, so only the
    // scrolled part falls inside the clip.
    return {rc.left - m_scrollX, rc.top, rc.left - m_scrollX + width, rc.bottom};
}

void CEditUI::ScrollToCaret() {
    if (!m_manager) return;
    const Rect rc = TextRect();
    const std::wstring shown = ShownText();
    const int width = m_layout.Measure(m_manager, shown, m_font, EditStyle(), false, 0).cx + 1;
    if (width <= rc.GetWidth()) {
        m_scrollX = 0;
    } else {
        const Rect whole{rc.left, rc.top, rc.left + width, rc.bottom};
        // The caret is measured against the unscrolled full-width layout, so x is its distance
        // from the text's start.
        const int x = m_layout.CaretRect(m_manager, whole, shown, m_font, EditStyle(), ShownCaret()).left - rc.left;
        const int visible = std::max(rc.GetWidth() - 1, 0);
        if (x < m_scrollX) m_scrollX = x;
        if (x > m_scrollX + visible) m_scrollX = x - visible;
        // Example: text 300 wide, box 100, caret at 250, scroll 0 → 250 > 99 so scroll becomes
        // 151, within the clamp range 0..200.
        m_scrollX = std::clamp(m_scrollX, 0, width - rc.GetWidth());
    }
    // The input method is told where the caret now is, so its candidate window follows the scroll.
    if (m_focused && m_manager->GetHost()) m_manager->GetHost()->SetInputCaret(GetInputCaret());
}

Point CEditUI::PosFromChar(size_t index) {
    if (!m_manager) return {};
    const std::wstring shown = GetDisplayText();
    // Measured on the text without any composition, so indices match m_text.
    Rect caret =
        m_layout.CaretRect(m_manager, LayoutRect(shown), shown, m_font, EditStyle(), std::min(index, m_text.size()));
    return {caret.left, caret.top};
}

size_t CEditUI::CharFromPos(Point pt) {
    if (!m_manager) return m_caret;
    const std::wstring shown = GetDisplayText();
    // The hit test uses only x; any vertical position maps to the single line.
    return m_layout.IndexAt(m_manager, LayoutRect(shown), shown, m_font, EditStyle(), pt.x);
}

void CEditUI::SelectRange(size_t first, size_t last) {
    m_anchor = std::min(first, m_text.size());
    m_caret = std::min(last, m_text.size());
    m_history.EndTyping();
    Invalidate();
}

void CEditUI::SetMaxChar(int maxChar) {
    m_maxChar = maxChar;
    // Trimming goes through SetText, so it also moves the caret to the end and clears history.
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
    // A zero character is ignored and the previous mask stays.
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
    // Unchanged text only moves the caret: no undo step and no notification.
    if (text == m_text) {
        MoveCaretTo(caret, false);
        return;
    }
    // A password's earlier texts are not kept for undoing.
    if (!m_password) m_history.Record({m_text, m_anchor, m_caret}, typing);
    SetLimitedText(text);
    // The caret is clamped because SetLimitedText may have shortened the text.
    m_anchor = m_caret = std::min(caret, m_text.size());
    if (m_manager) m_manager->SendNotify(this, L"textchanged");
}

void CEditUI::ReplaceSel(const std::wstring& text, bool typing) {
    size_t start = 0;
    size_t end = 0;
    GetSel(start, end);
    size_t length = text.size();
    if (m_maxChar > 0) {
        const size_t kept = m_text.size() - (end - start);
        // Example: maxchar 5, text "abcd", nothing selected → kept 4, room 1.
        const size_t room = kept < static_cast<size_t>(m_maxChar) ? m_maxChar - kept : 0;
        // A typed character that does not fit is dropped whole, while pasted text is cut to the
        // room left: pasting "xyz" into the example gives "abcdx" with the caret at 5.
        if (length > room && typing) return;
        length = std::min(length, room);
    }
    std::wstring changed = m_text;
    changed.replace(start, end - start, text, 0, length);
    ChangeByUser(std::move(changed), start + length, typing);
}

void CEditUI::MoveCaret(uint32_t key, bool word, bool extend) {
    size_t start = 0;
    size_t end = 0;
    GetSel(start, end);
    // Without Shift a selection collapses to the end the key points at. A
    // password has no words: Ctrl goes to its ends.
    const bool collapse = !extend && HasSelection();
    const std::wstring& text = m_text;
    switch (key) {
        case VK_LEFT:
            if (word)
                MoveCaretTo(m_password ? 0 : PreviousWordStart(text, m_caret), extend);
            else
                MoveCaretTo(collapse ? start : m_caret - (m_caret > 0 ? 1 : 0), extend);
            break;
        case VK_RIGHT:
            if (word)
                MoveCaretTo(m_password ? text.size() : NextWordEnd(text, m_caret), extend);
            else
                MoveCaretTo(collapse ? end : m_caret + 1, extend);
            break;
        case VK_HOME:
            MoveCaretTo(0, extend);
            break;
        case VK_END:
            MoveCaretTo(text.size(), extend);
            break;
        default:
            break;
    }
}

void CEditUI::Restore(const State& state) {
    SetLimitedText(state.text);
    m_anchor = std::min(state.anchor, m_text.size());
    m_caret = std::min(state.caret, m_text.size());
    if (m_manager) m_manager->SendNotify(this, L"textchanged");
}

void CEditUI::Undo() {
    // Read-only fields keep their history untouched.
    if (!IsEditable()) return;
    if (std::optional<State> before = m_history.Undo({m_text, m_anchor, m_caret})) Restore(*before);
}

void CEditUI::Redo() {
    if (!IsEditable()) return;
    if (std::optional<State> after = m_history.Redo({m_text, m_anchor, m_caret})) Restore(*after);
}

void CEditUI::Copy() {
    if (!CanCopy()) return;
    size_t start = 0;
    size_t end = 0;
    GetSel(start, end);
    SetClipboardText(m_text.substr(start, end - start));
}

void CEditUI::Cut() {
    // Cut is a copy followed by deleting the selection as one non-typing step.
    if (!CanCopy() || !IsEditable()) return;
    Copy();
    ReplaceSel(L"", false);
}

bool CEditUI::CanPaste() const { return IsEditable() && ClipboardHasText(); }

void CEditUI::Paste() {
    if (IsEditable()) PasteText(GetClipboardText());
}

void CEditUI::PasteText(const std::wstring& text) {
    if (!IsEditable()) return;
    size_t start = 0;
    size_t end = 0;
    GetSel(start, end);
    const size_t kept = m_text.size() - (end - start);
    // Room is the whole pasted text when there is no limit, else what maxchar leaves after the
    // selection is removed.
    const size_t room = m_maxChar <= 0 ? text.size() : kept < size_t(m_maxChar) ? m_maxChar - kept : 0;
    const std::wstring line = FirstLine(text, room);
    // A number-only field refuses what it would refuse typed, of what it keeps.
    if (m_numberOnly && std::any_of(line.begin(), line.end(), [](wchar_t ch) { return ch < L'0' || ch > L'9'; }))
        return;
    // Pasting nothing over a selection still deletes that selection; with no selection it does
    // nothing.
    if (line.empty() && !HasSelection()) return;
    ReplaceSel(line, false);
}

void CEditUI::OfferPrimary() {
    if (!CanCopy()) return;
    size_t start = 0;
    size_t end = 0;
    GetSel(start, end);
    SetPrimaryText(m_text.substr(start, end - start));
}

bool CEditUI::HandleControlChar(wchar_t ch, uint32_t modifiers) {
    // Returns false for characters that are not commands, so DoEvent can insert them.
    return RunEditCommand(*this, CommandOfChar(ch, modifiers), [this] { OfferPrimary(); });
}

void CEditUI::HandleKey(uint32_t key, uint32_t modifiers) {
    // Clipboard keys are handled first; the remaining keys are editing and caret movement.
    switch (CommandOfKey(key, modifiers)) {
        case EditCommand::Cut:
            Cut();
            return;
        case EditCommand::Copy:
            Copy();
            return;
        case EditCommand::Paste:
            Paste();
            return;
        default:
            break;
    }
    const bool shift = (modifiers & UIKEY_SHIFT) != 0;
    const bool control = (modifiers & UIKEY_CONTROL) != 0;
    switch (key) {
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
            MoveCaret(key, control, shift);
            // A Shift movement offers the new selection as the primary selection, as a drag does.
            if (shift) OfferPrimary();
            break;
        default:
            break;
    }
}

void CEditUI::SetComposition(const std::wstring& text, size_t cursor) {
    m_compose = text;
    // The composition's own cursor is clamped to its length.
    m_composeCursor = std::min(cursor, text.size());
    ScrollToCaret();
    Invalidate();
}

Rect CEditUI::GetInputCaret() {
    if (!m_manager) return {};
    const std::wstring shown = ShownText();
    return m_layout.CaretRect(m_manager, LayoutRect(shown), shown, m_font, EditStyle(), ShownCaret());
}

bool CEditUI::GetSurrounding(std::wstring& text, size_t& caret) {
    // A password's text is never handed to the input method.
    if (m_password) return false;
    text = m_text;
    caret = m_caret;
    return true;
}

bool CEditUI::DeleteSurrounding(int offset, int count) {
    if (!IsEditable() || m_password || count < 0) return false;
    // Signed arithmetic lets a negative offset be tested before any unsigned cast.
    const long long first = static_cast<long long>(m_caret) + offset;
    if (first < 0 || first + count > static_cast<long long>(m_text.size())) return false;
    std::wstring text = m_text;
    text.erase(static_cast<size_t>(first), static_cast<size_t>(count));
    // Example: caret 5, offset -2, count 3 removes 3..6; the caret is inside it so it goes to 3.
    // With the caret at 7 it would move back to 4.
    const size_t caret = m_caret >= static_cast<size_t>(first) + count ? m_caret - count
                         : m_caret > static_cast<size_t>(first)        ? static_cast<size_t>(first)
                                                                       : m_caret;
    ChangeByUser(std::move(text), caret, false);
    ScrollToCaret();
    return true;
}

void CEditUI::DoEvent(TEventUI& event) {
    const bool shift = (event.wKeyState & UIKEY_SHIFT) != 0;
    switch (event.Type) {
        case UIEVENT_SETFOCUS:
        case UIEVENT_KILLFOCUS:
            m_focused = event.Type == UIEVENT_SETFOCUS;
            // Focus changes end any drag and drop the unfinished composition.
            m_selecting = false;
            m_compose.clear();
            m_composeCursor = 0;
            m_history.EndTyping();
            ScrollToCaret();
            Invalidate();
            return;
        case UIEVENT_BUTTONDOWN:
            if (!IsEnabled()) return;
            // A click while composing cancels the composition in the input method too.
            if (!m_compose.empty() && m_manager && m_manager->GetHost()) m_manager->GetHost()->ResetInputMethod();
            if (IsTripleClick(m_doubleClickAt, m_doubleClickPt, event)) {
                m_selecting = false;
                SelectRange(0, m_text.size());
                OfferPrimary();
                break;
            }
            m_selecting = true;
            // Shift-click extends the existing selection to the clicked point.
            MoveCaretTo(CharFromPos(event.ptMouse), shift);
            break;
        case UIEVENT_DBLCLICK: {
            if (!IsEnabled()) return;
            m_selecting = false;
            // The time and point are kept so the next press can be tested as a triple click.
            m_doubleClickAt = event.dwTimestamp;
            m_doubleClickPt = event.ptMouse;
            // A password is one word.
            const auto [first, last] = m_password ? std::pair<size_t, size_t>{0, m_text.size()}
                                                  : WordAround(m_text, CharFromPos(event.ptMouse));
            SelectRange(first, last);
            OfferPrimary();
            break;
        }
        case UIEVENT_MOUSEMOVE:
            // Moves only select while the button that started the drag is still down.
            if (!m_selecting) return;
            MoveCaretTo(CharFromPos(event.ptMouse), true);
            break;
        case UIEVENT_BUTTONUP:
            if (m_selecting) OfferPrimary();
            m_selecting = false;
            return;
        case UIEVENT_MBUTTONDOWN: {
            if (!IsEditable()) return;
            // The primary text is read first, then the caret is placed at the click, so the paste
            // lands there with no selection to replace.
            const std::wstring primary = GetPrimaryText();
            MoveCaretTo(CharFromPos(event.ptMouse), false);
            PasteText(primary);
            break;
        }
        case UIEVENT_KEYDOWN:
            // Tab is left to the label's handling instead of being taken as input.
            if (event.chKey == VK_TAB) {
                CLabelUI::DoEvent(event);
                return;
            }
            HandleKey(event.chKey, event.wKeyState);
            break;
        case UIEVENT_CHAR: {
            const wchar_t ch = event.chKey;
            if (HandleControlChar(ch, event.wKeyState)) break;
            // Other control characters and DEL are never inserted.
            if (!IsEditable() || ch < 0x20 || ch == 0x7F) return;
            if (m_numberOnly && (ch < L'0' || ch > L'9')) return;
            ReplaceSel(std::wstring(1, ch), true);
            break;
        }
        default:
            CLabelUI::DoEvent(event);
            return;
    }
    // Cases that end with break rescroll here; cases that return skip it.
    ScrollToCaret();
}

void CEditUI::PaintText(cairo_t* cr) {
    if (!m_manager) return;
    ScrollToCaret();
    const Rect rc = TextRect();
    const std::wstring shown = ShownText();
    const Rect layout = LayoutRect(shown);
    const unsigned style = EditStyle();
    const Color color = CurrentTextColor();
    // While composing, the selection is not highlighted and the caret is shown instead.
    const bool selection = m_focused && HasSelection() && m_compose.empty();
    cairo_save(cr);
    cairo_rectangle(cr, rc.left, rc.top, rc.GetWidth(), rc.GetHeight());
    cairo_clip(cr);
    if (selection) {
        size_t start = 0;
        size_t end = 0;
        GetSel(start, end);
        const Rect from = m_layout.CaretRect(m_manager, layout, shown, m_font, style, start);
        const Rect to = m_layout.CaretRect(m_manager, layout, shown, m_font, style, end);
        // The band is clamped to the box so scrolled-out parts are not filled.
        const Rect band{std::max(from.left, rc.left), from.top, std::min(to.left, rc.right), from.bottom};
        CRenderEngine::DrawColor(cr, band, kSelectionColor);
        m_layout.Draw(cr, m_manager, layout, shown, color, m_font, style, false);
        cairo_save(cr);
        cairo_rectangle(cr, band.left, band.top, band.GetWidth(), band.GetHeight());
        cairo_clip(cr);
        // The text is drawn a second time in white, clipped to the band, so the selected part
        // stands out on the blue.
        m_layout.Draw(cr, m_manager, layout, shown, kSelectedTextColor, m_font, style, false);
        cairo_restore(cr);
    } else if (!shown.empty()) {
        m_layout.Draw(cr, m_manager, layout, shown, color, m_font, style, false);
    } else if (!m_tip.empty()) {
        // The tip is laid out with the label's full style and unscrolled box, and only when the
        // field is empty.
        m_tipLayout.Draw(cr, m_manager, rc, m_tip, m_tipColor, m_font, m_textStyle, false);
    }
    if (!m_compose.empty()) {
        // The composition is underlined, as input methods expect.
        const Rect from = m_layout.CaretRect(m_manager, layout, shown, m_font, style, m_caret);
        const Rect to = m_layout.CaretRect(m_manager, layout, shown, m_font, style, m_caret + m_compose.size());
        CRenderEngine::DrawColor(cr, {from.left, from.bottom - 1, to.left, from.bottom}, color);
    }
    // The caret is hidden while a selection is shown and in read-only fields.
    if (m_focused && !m_readOnly && !selection) {
        Rect caret = m_layout.CaretRect(m_manager, layout, shown, m_font, style, ShownCaret());
        // A caret at the far right is pulled one pixel inside so it stays within the clip.
        const int x = std::min(caret.left, rc.right - 1);
        CRenderEngine::DrawColor(cr, {x, std::max(caret.top, rc.top), x + 1, std::min(caret.bottom, rc.bottom)}, color);
    }
    cairo_restore(cr);
}

}  // namespace ui
