/*
 * Implements a text label: each setter stores one style, colour, font, padding or markup flag and
 * repaints, SetAttribute parses layout strings into those same setters, and a TextLayout member
 * both measures and draws the text. With auto width on, a text change or a change of the flag asks
 * the parent to lay out again, and EstimateSize swaps the base width for the measured text width
 * plus the horizontal padding. With markup shown, a button release over a link stores the link's
 * url and sends "link" in place of the base handling.
 */
#include "platform/uikit/LabelUI.h"

#include "platform/uikit/PaintManagerUI.h"

namespace ui {

CLabelUI::CLabelUI() = default;

std::wstring CLabelUI::GetClass() const { return L"LabelUI"; }

void* CLabelUI::GetInterface(std::wstring_view name) {
    if (name == L"Label") return this;
    return CControlUI::GetInterface(name);
}

void CLabelUI::SetText(const std::wstring& text) {
    // Equal text returns here, so a repeated value causes no parent relayout.
    if (text == m_text) return;
    CControlUI::SetText(text);
    // With auto width the label's width follows the text, so the parent has to lay out again.
    if (m_autoCalcWidth) NeedParentUpdate();
}

void CLabelUI::SetTextStyle(unsigned style) {
    m_textStyle = style;
    Invalidate();
}

void CLabelUI::SetTextColor(Color color) {
    m_textColor = color;
    Invalidate();
}

void CLabelUI::SetDisabledTextColor(Color color) {
    m_disabledTextColor = color;
    Invalidate();
}

void CLabelUI::SetFont(int font) {
    m_font = font;
    Invalidate();
}

void CLabelUI::SetTextPadding(Rect padding) {
    m_textPadding = padding;
    Invalidate();
}

void CLabelUI::SetShowHtml(bool show) {
    m_showHtml = show;
    Invalidate();
}

void CLabelUI::SetAutoCalcWidth(bool autoCalc) {
    m_autoCalcWidth = autoCalc;
    // Turning the flag on or off changes what EstimateSize returns, so the parent lays out again
    // in both cases.
    NeedParentUpdate();
}

Size CLabelUI::EstimateSize(Size available) {
    Size size = CControlUI::EstimateSize(available);
    if (m_autoCalcWidth && m_manager) {
        // Example: text measuring 80 wide with padding left 4 and right 6 gives cx 90, and the
        // base height stays; without a manager the base size is returned unchanged.
        Size text = m_layout.Measure(m_manager, m_text, m_font, m_textStyle, m_showHtml, 0);
        size.cx = text.cx + m_textPadding.left + m_textPadding.right;
    }
    return size;
}

void CLabelUI::SetAttribute(const std::wstring& name, const std::wstring& value) {
    if (name == L"align") {
        // All three horizontal bits are cleared first, so a value naming neither "center" nor
        // "right" leaves left alignment; the test finds substrings, so "center" also matches
        // inside a longer word.
        m_textStyle &= ~(DT_LEFT | DT_CENTER | DT_RIGHT);
        if (value.find(L"center") != std::wstring::npos)
            m_textStyle |= DT_CENTER;
        else if (value.find(L"right") != std::wstring::npos)
            m_textStyle |= DT_RIGHT;
        Invalidate();
    } else if (name == L"valign") {
        // As with "align": a value naming neither "center" nor "bottom" leaves the text at the
        // top.
        m_textStyle &= ~(DT_VCENTER | DT_BOTTOM);
        if (value.find(L"center") != std::wstring::npos)
            m_textStyle |= DT_VCENTER;
        else if (value.find(L"bottom") != std::wstring::npos)
            m_textStyle |= DT_BOTTOM;
        Invalidate();
    } else if (name == L"endellipsis") {
        SetTextStyle(ParseBool(value) ? m_textStyle | DT_END_ELLIPSIS : m_textStyle & ~DT_END_ELLIPSIS);
    } else if (name == L"shrinktofit") {
        SetTextStyle(ParseBool(value) ? m_textStyle | DT_SHRINKTOFIT : m_textStyle & ~DT_SHRINKTOFIT);
    } else if (name == L"wordbreak" || name == L"multiline") {
        // Word break and single line are kept exclusive: true sets DT_WORDBREAK and clears
        // DT_SINGLELINE, false does the reverse.
        SetTextStyle(ParseBool(value) ? (m_textStyle | DT_WORDBREAK) & ~DT_SINGLELINE
                                      : (m_textStyle & ~DT_WORDBREAK) | DT_SINGLELINE);
    } else if (name == L"font") {
        // A value that does not parse gives -1, the same as the field's default.
        SetFont(ParseInt(value, -1));
    } else if (name == L"textcolor") {
        // The colour changes only when the value parses; a bad value keeps the old one.
        if (auto color = ParseColor(value)) SetTextColor(*color);
    } else if (name == L"disabledtextcolor") {
        if (auto color = ParseColor(value)) SetDisabledTextColor(*color);
    } else if (name == L"textpadding") {
        SetTextPadding(ParseRect(value));
    } else if (name == L"showhtml") {
        SetShowHtml(ParseBool(value));
    } else if (name == L"autocalcwidth") {
        SetAutoCalcWidth(ParseBool(value));
    } else {
        CControlUI::SetAttribute(name, value);
    }
}

void CLabelUI::DoEvent(TEventUI& event) {
    if (event.Type == UIEVENT_BUTTONUP && m_showHtml && m_manager) {
        // The stored layout is hit-tested at the mouse point; returning afterwards keeps this
        // release from the base handling.
        if (const std::wstring* url = m_layout.LinkAt(event.ptMouse)) {
            m_clickedLink = *url;
            m_manager->SendNotify(this, L"link");
            return;
        }
    }
    CControlUI::DoEvent(event);
}

Color CLabelUI::CurrentTextColor() const {
    // A colour of 0 means unset, so it falls back to the manager's default or, without a manager,
    // to a fixed constant.
    if (!IsEnabled()) {
        if (m_disabledTextColor) return m_disabledTextColor;
        return m_manager ? m_manager->GetDefaultDisabledColor() : 0xFFA7A6AA;
    }
    if (m_textColor) return m_textColor;
    return m_manager ? m_manager->GetDefaultFontColor() : 0xFF000000;
}

void CLabelUI::PaintText(cairo_t* cr) { PaintTextIn(cr, CurrentTextColor()); }

void CLabelUI::PaintTextIn(cairo_t* cr, Color color) {
    // Empty text or no manager draws nothing.
    if (m_text.empty() || !m_manager) return;
    // The text is drawn inside the item rectangle shrunk by the text padding.
    Rect rc = m_rcItem.Deflate(m_textPadding);
    m_layout.Draw(cr, m_manager, rc, m_text, color, m_font, m_textStyle, m_showHtml);
}

}  // namespace ui
