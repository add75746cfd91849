/*
 * Keeps a value clamped between a minimum and a maximum and paints the filled share of the
 * control's rectangle, growing from the left edge when horizontal or up from the bottom edge
 * otherwise. Every setter redraws, and the range setters re-clamp the current value so that it
 * stays inside the range.
 */
#include "platform/uikit/ProgressUI.h"

#include <algorithm>

#include "platform/uikit/RenderEngine.h"

namespace ui {

// Any text the label shows sits centred on one line over the bar.
CProgressUI::CProgressUI() { m_textStyle = DT_SINGLELINE | DT_VCENTER | DT_CENTER; }

std::wstring CProgressUI::GetClass() const { return L"ProgressUI"; }

void* CProgressUI::GetInterface(std::wstring_view name) {
    if (name == L"Progress") return this;
    return CLabelUI::GetInterface(name);
}

void CProgressUI::SetHorizontal(bool horizontal) {
    m_horizontal = horizontal;
    Invalidate();
}

void CProgressUI::SetMinValue(int value) {
    m_min = value;
    // Raising the minimum above the maximum drags the maximum along, so m_min <= m_max holds after
    // either range setter.
    if (m_max < m_min) m_max = m_min;
    SetValue(m_value);
    Invalidate();
}

void CProgressUI::SetMaxValue(int value) {
    m_max = std::max(value, m_min);
    SetValue(m_value);
    Invalidate();
}

void CProgressUI::SetValue(int value) {
    int clamped = std::clamp(value, m_min, m_max);
    if (clamped == m_value) return;
    m_value = clamped;
    Invalidate();
}

Rect CProgressUI::FilledRect() const {
    Rect rc = m_rcItem;
    // A range of zero width (min == max) gives an empty rectangle at the top-left corner, so
    // PaintStatusImage draws nothing.
    if (m_max <= m_min) return {rc.left, rc.top, rc.left, rc.top};
    // The share of the range reached: with min 0, max 200 and value 50, part is 0.25, so a bar 100
    // pixels wide fills 25 of them.
    double part = double(m_value - m_min) / double(m_max - m_min);
    if (m_horizontal)
        rc.right = rc.left + static_cast<int>(rc.GetWidth() * part);
    else
        rc.top = rc.bottom - static_cast<int>(rc.GetHeight() * part);
    return rc;
}

void CProgressUI::SetAttribute(const std::wstring& name, const std::wstring& value) {
    if (name == L"hor") {
        SetHorizontal(ParseBool(value));
    } else if (name == L"min") {
        SetMinValue(ParseInt(value));
    } else if (name == L"max") {
        SetMaxValue(ParseInt(value));
    } else if (name == L"value") {
        SetValue(ParseInt(value));
    } else if (name == L"foreimage") {
        m_foreImage = value;
        Invalidate();
    } else if (name == L"forecolor") {
        // A colour that does not parse leaves the previous colour in place.
        if (auto color = ParseColor(value)) m_foreColor = *color;
        Invalidate();
    } else {
        CLabelUI::SetAttribute(name, value);
    }
}

void CProgressUI::PaintStatusImage(cairo_t* cr) {
    Rect filled = FilledRect();
    // At the minimum the filled part is empty and neither the colour nor the picture is drawn.
    if (filled.IsEmpty()) return;
    CRenderEngine::DrawColor(cr, filled, m_foreColor);
    if (m_foreImage.empty()) return;
    // The picture spans the whole bar; only the filled part shows.
    cairo_save(cr);
    cairo_rectangle(cr, filled.left, filled.top, filled.GetWidth(), filled.GetHeight());
    cairo_clip(cr);
    DrawImage(cr, m_foreImage);
    cairo_restore(cr);
}

}  // namespace ui
