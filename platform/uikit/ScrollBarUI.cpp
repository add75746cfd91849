/*
 * A scroll bar control holds a position clamped between 0 and a range, and draws a thumb whose
 * length shrinks as the range grows. Clicks off the thumb page, thumb drags map pixels to
 * positions, and the wheel scrolls either the owner view or the bar itself. Every change goes
 * through SetScrollPos, which also pushes the new value into the owner container's scroll position
 * along the bar's axis.
 */
#include "platform/uikit/ScrollBarUI.h"

#include <algorithm>

#include "platform/uikit/ContainerUI.h"
#include "platform/uikit/PaintManagerUI.h"
#include "platform/uikit/RenderEngine.h"
#include "platform/uikit/WheelStep.h"

namespace ui {

CScrollBarUI::CScrollBarUI() { m_bkColor = 0xFFF0F0F0; }

std::wstring CScrollBarUI::GetClass() const { return L"ScrollBarUI"; }

void* CScrollBarUI::GetInterface(std::wstring_view name) {
    if (name == L"ScrollBar") return this;
    return CControlUI::GetInterface(name);
}

void CScrollBarUI::SetScrollRange(int range) {
    // A negative range becomes 0, and a position past the new range is pulled back to its end.
    m_range = std::max(range, 0);
    if (m_pos > m_range) m_pos = m_range;
    Invalidate();
}

void CScrollBarUI::SetScrollPos(int pos) {
    int clamped = std::clamp(pos, 0, m_range);
    // An unchanged position returns before repainting or touching the owner.
    if (clamped == m_pos) return;
    m_pos = clamped;
    Invalidate();
    if (m_owner) {
        Size current = m_owner->GetScrollPos();
        // The owner is written only when its value on this axis differs, and its other axis is
        // kept.
        if ((m_horizontal ? current.cx : current.cy) != m_pos) {
            m_owner->SetScrollPos(m_horizontal ? Size{m_pos, current.cy} : Size{current.cx, m_pos});
        }
    }
}

Rect CScrollBarUI::GetThumbRect() const {
    int length = m_horizontal ? m_rcItem.GetWidth() : m_rcItem.GetHeight();
    // A bar with no length has no thumb, which also keeps the division below from reaching zero.
    if (length <= 0) return {};
    // The thumb is length²/(length+range), between 12 and the whole length. For example, length
    // 200 and range 600 give 40000/800 = 50.
    int thumb = std::max(length * length / (length + m_range), 12);
    thumb = std::min(thumb, length);
    // The thumb slides over length minus thumb: with 150 free pixels, position 300 of 600 puts it
    // 75 pixels in.
    int offset = m_range > 0 ? (length - thumb) * m_pos / m_range : 0;
    if (m_horizontal) return {m_rcItem.left + offset, m_rcItem.top, m_rcItem.left + offset + thumb, m_rcItem.bottom};
    return {m_rcItem.left, m_rcItem.top + offset, m_rcItem.right, m_rcItem.top + offset + thumb};
}

void CScrollBarUI::SetAttribute(const std::wstring& name, const std::wstring& value) {
    if (name == L"thumbcolor") {
        if (auto color = ParseColor(value)) m_thumbColor = *color;
    } else if (name == L"linesize") {
        m_lineSize = std::max(ParseInt(value), 1);
    } else if (name == L"hor") {
        m_horizontal = ParseBool(value);
    } else if (name == L"range") {
        SetScrollRange(ParseInt(value));
    } else if (name == L"value") {
        SetScrollPos(ParseInt(value));
    } else if (name == L"width" || name == L"height") {
        // The thickness is at least 1, and the base control still gets the size.
        m_thickness = std::max(ParseInt(value), 1);
        CControlUI::SetAttribute(name, value);
    } else {
        CControlUI::SetAttribute(name, value);
    }
}

void CScrollBarUI::DoEvent(TEventUI& event) {
    switch (event.Type) {
        case UIEVENT_BUTTONDOWN: {
            Rect thumb = GetThumbRect();
            if (thumb.Contains(event.ptMouse)) {
                m_dragging = true;
                m_dragStart = event.ptMouse;
                m_dragStartPos = m_pos;
            } else {
                // A press off the thumb moves one page, the bar's own length, toward the press.
                bool before = m_horizontal ? event.ptMouse.x < thumb.left : event.ptMouse.y < thumb.top;
                int page = m_horizontal ? m_rcItem.GetWidth() : m_rcItem.GetHeight();
                SetScrollPos(m_pos + (before ? -page : page));
            }
            return;
        }
        case UIEVENT_MOUSEMOVE:
            if (m_dragging) {
                int length = m_horizontal ? m_rcItem.GetWidth() : m_rcItem.GetHeight();
                int travel = length - (m_horizontal ? GetThumbRect().GetWidth() : GetThumbRect().GetHeight());
                int moved = m_horizontal ? event.ptMouse.x - m_dragStart.x : event.ptMouse.y - m_dragStart.y;
                // Pixels dragged scale by range/travel from the position at the press. For
                // example, 30 pixels with range 600 and travel 150 gives 120.
                if (travel > 0) SetScrollPos(m_dragStartPos + moved * m_range / travel);
            }
            return;
        case UIEVENT_BUTTONUP:
            m_dragging = false;
            return;
        case UIEVENT_SCROLLWHEEL:
            // Over a view's vertical bar the wheel scrolls the view as over
            // the view itself.
            if (m_owner && !m_horizontal) {
                // Ownerless and horizontal bars scroll themselves by a distance made from the
                // wheel amount and their length.
                m_owner->WheelScroll(static_cast<intptr_t>(event.wParam));
            } else {
                const int length = m_horizontal ? m_rcItem.GetWidth() : m_rcItem.GetHeight();
                SetScrollPos(m_pos + WheelScrollDistance(static_cast<intptr_t>(event.wParam), length));
            }
            return;
        default:
            CControlUI::DoEvent(event);
    }
}

// Only the thumb is painted here, in the thumb colour.
void CScrollBarUI::PaintStatusImage(cairo_t* cr) { CRenderEngine::DrawColor(cr, GetThumbRect(), m_thumbColor); }

}  // namespace ui
