/*
 * Adds button behaviour to CLabelUI through two flags, hot and pushed. DoEvent sets them from
 * mouse events, and painting uses them to pick colours and images. A press sets pushed; a release
 * inside the item rectangle calls Activate, which sends "click" through the paint manager, and
 * space or Enter activates directly. Disabling clears both flags, and attributes not handled here
 * fall through to CLabelUI.
 */
#include "platform/uikit/ButtonUI.h"

#include "platform/uikit/PaintManagerUI.h"
#include "platform/uikit/RenderEngine.h"

namespace ui {

CButtonUI::CButtonUI() { m_textStyle = DT_SINGLELINE | DT_VCENTER | DT_CENTER; }

std::wstring CButtonUI::GetClass() const { return L"ButtonUI"; }

// Answers "Button" itself and asks CLabelUI about any other name.
void* CButtonUI::GetInterface(std::wstring_view name) {
    if (name == L"Button") return this;
    return CLabelUI::GetInterface(name);
}

void CButtonUI::SetNormalImage(const std::wstring& image) {
    m_normalImage = image;
    Invalidate();
}

void CButtonUI::SetHotImage(const std::wstring& image) {
    m_hotImage = image;
    Invalidate();
}

void CButtonUI::SetPushedImage(const std::wstring& image) {
    m_pushedImage = image;
    Invalidate();
}

void CButtonUI::SetDisabledImage(const std::wstring& image) {
    m_disabledImage = image;
    Invalidate();
}

bool CButtonUI::Activate() {
    if (!CLabelUI::Activate()) return false;
    // The base class decides whether activation is allowed; the notification is sent only when a
    // manager is attached.
    if (m_manager) m_manager->SendNotify(this, L"click");
    return true;
}

void CButtonUI::SetEnabled(bool enabled) {
    CLabelUI::SetEnabled(enabled);
    // Clearing both flags means a re-enabled button starts neither hot nor pushed.
    if (!enabled) m_hot = m_pushed = false;
}

void CButtonUI::SetAttribute(const std::wstring& name, const std::wstring& value) {
    if (name == L"normalimage") {
        SetNormalImage(value);
    } else if (name == L"hotimage") {
        SetHotImage(value);
    } else if (name == L"pushedimage") {
        SetPushedImage(value);
    } else if (name == L"focusedimage") {
        // Unlike the four image setters, the focused and fore images are stored without Invalidate
        // and show at the next paint.
        m_focusedImage = value;
    } else if (name == L"disabledimage") {
        SetDisabledImage(value);
    } else if (name == L"foreimage") {
        m_foreImage = value;
    } else if (name == L"hotforeimage") {
        m_hotForeImage = value;
    } else if (name == L"hottextcolor") {
        // An unreadable colour leaves the previous value in place.
        if (auto color = ParseColor(value)) m_hotTextColor = *color;
    } else if (name == L"pushedtextcolor") {
        if (auto color = ParseColor(value)) m_pushedTextColor = *color;
    } else if (name == L"hotbkcolor") {
        if (auto color = ParseColor(value)) m_hotBkColor = *color;
    } else if (name == L"pushedbkcolor") {
        if (auto color = ParseColor(value)) m_pushedBkColor = *color;
    } else {
        CLabelUI::SetAttribute(name, value);
    }
}

void CButtonUI::DoEvent(TEventUI& event) {
    if (!IsEnabled()) {
        // While disabled, only enter, leave and timer events reach the label; everything else is
        // dropped.
        if (event.Type == UIEVENT_MOUSEENTER || event.Type == UIEVENT_MOUSELEAVE || event.Type == UIEVENT_TIMER)
            CLabelUI::DoEvent(event);
        return;
    }
    switch (event.Type) {
        case UIEVENT_MOUSEENTER:
            m_hot = true;
            Invalidate();
            break;
        case UIEVENT_MOUSELEAVE:
            m_hot = false;
            Invalidate();
            break;
        case UIEVENT_BUTTONDOWN:
        case UIEVENT_DBLCLICK:
            m_pushed = true;
            Invalidate();
            return;
        case UIEVENT_MOUSEMOVE:
            // Moves are swallowed, so pushed stays set while the pointer leaves with the button
            // held; a release outside then clears it without a click.
            return;
        case UIEVENT_BUTTONUP:
            if (m_pushed) {
                m_pushed = false;
                Invalidate();
                if (m_rcItem.Contains(event.ptMouse)) Activate();
            }
            return;
        case UIEVENT_KEYDOWN:
            // Space or carriage return activates without touching the pushed state; other keys go
            // to the label.
            if (event.chKey == L' ' || event.chKey == L'\r') {
                Activate();
                return;
            }
            break;
        default:
            break;
    }
    CLabelUI::DoEvent(event);
}

Color CButtonUI::CurrentTextColor() const {
    if (IsEnabled()) {
        // A colour of 0 means unset, so a zero value can never be the hot or pushed colour. Pushed
        // takes precedence over hot.
        if (m_pushed && m_pushedTextColor) return m_pushedTextColor;
        if (m_hot && m_hotTextColor) return m_hotTextColor;
    }
    return CLabelUI::CurrentTextColor();
}

void CButtonUI::PaintBkColor(cairo_t* cr) {
    Color color = m_bkColor;
    if (IsEnabled() && m_pushed && m_pushedBkColor)
        color = m_pushedBkColor;
    else if (IsEnabled() && m_hot && m_hotBkColor)
        color = m_hotBkColor;
    CRenderEngine::DrawColor(cr, m_rcItem, color);
}

void CButtonUI::PaintStatusImage(cairo_t* cr) {
    const std::wstring* image = &m_normalImage;
    // Precedence is disabled, pushed, hot, focused, normal; each state applies only when its image
    // is non-empty.
    if (!IsEnabled() && !m_disabledImage.empty())
        image = &m_disabledImage;
    else if (m_pushed && !m_pushedImage.empty())
        image = &m_pushedImage;
    else if (m_hot && !m_hotImage.empty())
        image = &m_hotImage;
    else if (m_focused && !m_focusedImage.empty())
        image = &m_focusedImage;
    if (!image->empty()) DrawImage(cr, *image);
    // The foreground is drawn over the status image, and the hot foreground replaces it while the
    // button is hovered.
    const std::wstring& fore = m_hot && !m_hotForeImage.empty() ? m_hotForeImage : m_foreImage;
    if (!fore.empty()) DrawImage(cr, fore);
}

}  // namespace ui
