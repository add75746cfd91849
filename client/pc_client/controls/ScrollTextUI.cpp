/*
 * Scrolls a label's text leftwards across the control. The first paint after each layout only
 * measures the text. Each later paint draws the text m_step pixels further left, clipped to the
 * control. After a full pass the text returns to the right edge.
 */
#include "client/pc_client/controls/ScrollTextUI.h"

#include <cwctype>

#include "platform/uikit/PaintManagerUI.h"

namespace ui {

CScrollTextUI::~CScrollTextUI() = default;

void* CScrollTextUI::GetInterface(std::wstring_view name) {
    static constexpr std::wstring_view kName = L"ScrollText";
    bool same = name.size() == kName.size();
    // Case-insensitive, so "scrolltext" and "SCROLLTEXT" both match.
    for (size_t i = 0; same && i < name.size(); ++i) same = std::towlower(name[i]) == std::towlower(kName[i]);
    if (same) return this;
    return CLabelUI::GetInterface(name);
}

void CScrollTextUI::SetPos(Rect rc, bool needInvalidate) {
    CLabelUI::SetPos(rc, needInvalidate);
    m_textLength = 0;
    m_offset = 0;
}

void CScrollTextUI::PaintText(cairo_t* cr) {
    if (m_text.empty() || !m_manager) return;
    const Rect rc = m_rcItem.Deflate(m_textPadding);
    const unsigned style = m_showHtml ? DT_WORDBREAK : (m_textStyle | DT_SINGLELINE);
    if (m_textLength <= 0) {
        // The measuring paint draws nothing.
        m_textLength = m_layout.Measure(m_manager, m_text, m_font, style, m_showHtml, rc.GetWidth() + 10000).cx;
        return;
    }
    // The text travels from the right edge until its end passes the left edge. For example, a 200
    // px area and an 80 px text give 280 one-pixel steps before m_offset wraps to 0.
    const int distance = rc.GetWidth() + m_textLength;
    Rect text = rc;
    text.left = rc.right - m_offset;
    text.right = text.left + m_textLength;
    m_offset += m_step;
    if (m_offset > distance) {
        m_offset = 0;
        // The notice is sent only after setRollOnce(true). The offset still resets, so the text
        // keeps scrolling.
        if (m_rollOnce == 1) m_manager->SendNotify(this, L"winrollstop");
    }
    cairo_save(cr);
    cairo_rectangle(cr, m_rcItem.left, m_rcItem.top, m_rcItem.GetWidth(), m_rcItem.GetHeight());
    cairo_clip(cr);
    m_layout.Draw(cr, m_manager, text, m_text, CurrentTextColor(), m_font, style, m_showHtml);
    cairo_restore(cr);
}

}  // namespace ui
