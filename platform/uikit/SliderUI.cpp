/*
 * Turns the progress value into a thumb rectangle and a mouse point back into a value, both along
 * the travel left over once the thumb's own size is taken away. DoEvent moves the value while a
 * drag lasts and sends "valuechanged" only on release or wheel. Painting draws the progress bar
 * first and then the thumb on top. Vertical sliders run from m_min at the bottom to m_max at the
 * top.
 */
#include "platform/uikit/SliderUI.h"

#include <algorithm>

#include "platform/uikit/PaintManagerUI.h"
#include "platform/uikit/RenderEngine.h"

namespace ui {

CSliderUI::CSliderUI() { m_textStyle = DT_SINGLELINE | DT_CENTER; }

std::wstring CSliderUI::GetClass() const { return L"SliderUI"; }

void* CSliderUI::GetInterface(std::wstring_view name) {
    if (name == L"Slider") return this;
    return CProgressUI::GetInterface(name);
}

// Zero or negative steps become 1, so the wheel always moves the value.
void CSliderUI::SetChangeStep(int step) { m_step = std::max(step, 1); }

void CSliderUI::SetThumbSize(Size size) {
    m_thumbSize = size;
    Invalidate();
}

Rect CSliderUI::GetThumbRect() const {
    // The fraction of the range covered, from 0 to 1; with m_max not above m_min the thumb sits at
    // the start.
    double part = m_max > m_min ? double(m_value - m_min) / double(m_max - m_min) : 0.0;
    if (m_horizontal) {
        int travel = m_rcItem.GetWidth() - m_thumbSize.cx;
        // For example, min 0, max 100, value 25, width 110 and thumb 10 give a travel of 100 and a
        // left edge 25 pixels in.
        int left = m_rcItem.left + static_cast<int>(travel * part);
        int top = m_rcItem.top + (m_rcItem.GetHeight() - m_thumbSize.cy) / 2;
        return {left, top, left + m_thumbSize.cx, top + m_thumbSize.cy};
    }
    int travel = m_rcItem.GetHeight() - m_thumbSize.cy;
    // Measured up from the bottom, so a fraction of 0 puts the thumb at the bottom edge.
    int top = m_rcItem.bottom - m_thumbSize.cy - static_cast<int>(travel * part);
    int left = m_rcItem.left + (m_rcItem.GetWidth() - m_thumbSize.cx) / 2;
    return {left, top, left + m_thumbSize.cx, top + m_thumbSize.cy};
}

int CSliderUI::ValueAt(Point pt) const {
    double part;
    if (m_horizontal) {
        // At least 1, so an item no wider than its thumb does not divide by zero.
        int travel = std::max(m_rcItem.GetWidth() - m_thumbSize.cx, 1);
        // Half the thumb is taken off so the thumb's centre lands under the cursor: left 0, thumb
        // 10, width 110 and x 55 give (55 - 5) / 100 = 0.5.
        part = double(pt.x - m_rcItem.left - m_thumbSize.cx / 2) / travel;
    } else {
        int travel = std::max(m_rcItem.GetHeight() - m_thumbSize.cy, 1);
        part = double(m_rcItem.bottom - pt.y - m_thumbSize.cy / 2) / travel;
    }
    part = std::clamp(part, 0.0, 1.0);
    // Rounded to the nearest value, so 0.5 on a range of 0 to 100 gives 50 and 0.504 also gives
    // 50.
    return m_min + static_cast<int>(part * (m_max - m_min) + 0.5);
}

void CSliderUI::SetAttribute(const std::wstring& name, const std::wstring& value) {
    if (name == L"thumbsize") {
        SetThumbSize(ParseSize(value));
    } else if (name == L"step") {
        SetChangeStep(ParseInt(value, 1));
    } else if (name == L"thumbimage") {
        m_thumbImage = value;
    } else if (name == L"thumbhotimage") {
        m_thumbHotImage = value;
    } else if (name == L"thumbpushedimage") {
        m_thumbPushedImage = value;
    } else if (name == L"thumbcolor") {
        if (auto color = ParseColor(value)) m_thumbColor = *color;
    } else {
        CProgressUI::SetAttribute(name, value);
    }
}

void CSliderUI::DoEvent(TEventUI& event) {
    if (!IsEnabled()) {
        // A disabled slider neither drags nor takes the wheel; the base class gets every event.
        CProgressUI::DoEvent(event);
        return;
    }
    switch (event.Type) {
        case UIEVENT_BUTTONDOWN:
        case UIEVENT_DBLCLICK:
            // Press or double-click starts a drag and jumps the value to the point; no
            // notification goes out until the button is released.
            m_dragging = true;
            SetValue(ValueAt(event.ptMouse));
            return;
        case UIEVENT_MOUSEMOVE:
            if (m_dragging) SetValue(ValueAt(event.ptMouse));
            // Hot state is recomputed on every move, dragging or not, for the thumb image choice
            // in PaintStatusImage.
            m_thumbHot = GetThumbRect().Contains(event.ptMouse);
            return;
        case UIEVENT_BUTTONUP:
            if (m_dragging) {
                m_dragging = false;
                SetValue(ValueAt(event.ptMouse));
                // Only a drag that began here notifies, so a release after a press elsewhere is
                // ignored.
                if (m_manager) m_manager->SendNotify(this, L"valuechanged");
            }
            return;
        case UIEVENT_SCROLLWHEEL:
            // The sign of wParam gives the direction: positive adds one step, anything else takes
            // one away.
            SetValue(m_value + (static_cast<intptr_t>(event.wParam) > 0 ? m_step : -m_step));
            if (m_manager) m_manager->SendNotify(this, L"valuechanged");
            return;
        case UIEVENT_MOUSELEAVE:
            m_thumbHot = false;
            // Leaving clears hot state and then still falls through to the base class.
            break;
        default:
            break;
    }
    CProgressUI::DoEvent(event);
}

void CSliderUI::PaintStatusImage(cairo_t* cr) {
    CProgressUI::PaintStatusImage(cr);
    Rect thumb = GetThumbRect();
    const std::wstring* image = &m_thumbImage;
    // The pushed image wins during a drag, then the hot image, then the normal one, and an empty
    // name falls through to the next.
    if (m_dragging && !m_thumbPushedImage.empty())
        image = &m_thumbPushedImage;
    else if (m_thumbHot && !m_thumbHotImage.empty())
        image = &m_thumbHotImage;
    // A solid block of m_thumbColor stands in when no image is named or the image fails to draw.
    if (image->empty() || !DrawImage(cr, *image, &thumb)) CRenderEngine::DrawColor(cr, thumb, m_thumbColor);
}

}  // namespace ui
