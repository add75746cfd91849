/*
 * Adds a selected state to a button. Options that share a non-empty group name act as radio
 * buttons: selecting one deselects the others found anywhere under the manager's root, and each
 * notifies "selectchanged". Without a group, activating toggles the state. When selected, the
 * option's own text color, background color and images replace the button's, and the button's are
 * used for whatever is not set.
 */
#include "platform/uikit/OptionUI.h"

#include "platform/uikit/PaintManagerUI.h"
#include "platform/uikit/RenderEngine.h"

namespace ui {

std::wstring COptionUI::GetClass() const { return L"OptionUI"; }

void* COptionUI::GetInterface(std::wstring_view name) {
    if (name == L"Option") return this;
    return CButtonUI::GetInterface(name);
}

void COptionUI::Selected(bool selected, bool triggerEvent) {
    if (m_selected == selected) return;
    m_selected = selected;
    if (selected && !m_group.empty() && m_manager) {
        // The callback never returns a match, so the search walks every control and deselects each
        // other selected option of the same group.
        m_manager->GetRoot()->FindControl(
            [this](CControlUI* control) -> CControlUI* {
                if (control == this) return nullptr;
                auto* other = static_cast<COptionUI*>(control->GetInterface(L"Option"));
                if (other && other->m_group == m_group && other->m_selected) other->Selected(false, true);
                return nullptr;
            },
            UIFIND_ALL);
    }
    Invalidate();
    // Markup sets the state with `triggerEvent` false, so loading a layout sends no notification.
    if (triggerEvent && m_manager) m_manager->SendNotify(this, L"selectchanged");
}

bool COptionUI::Activate() {
    if (!CButtonUI::Activate()) return false;
    // A grouped option stays selected when clicked again. Only an ungrouped one toggles.
    if (!m_group.empty())
        Selected(true);
    else
        Selected(!m_selected);
    return true;
}

void COptionUI::SetAttribute(const std::wstring& name, const std::wstring& value) {
    if (name == L"group") {
        SetGroup(value);
    } else if (name == L"selected") {
        Selected(ParseBool(value), false);
    } else if (name == L"selectedimage") {
        m_selectedImage = value;
    } else if (name == L"selectedhotimage") {
        m_selectedHotImage = value;
    } else if (name == L"selectedtextcolor") {
        if (auto color = ParseColor(value)) m_selectedTextColor = *color;
    } else if (name == L"selectedbkcolor") {
        if (auto color = ParseColor(value)) m_selectedBkColor = *color;
    } else {
        CButtonUI::SetAttribute(name, value);
    }
}

Color COptionUI::CurrentTextColor() const {
    // The selected text color applies only when it is set (non-zero) and the option is enabled. A
    // disabled option keeps the button's colors.
    if (m_selected && m_selectedTextColor && IsEnabled()) return m_selectedTextColor;
    return CButtonUI::CurrentTextColor();
}

void COptionUI::PaintBkColor(cairo_t* cr) {
    if (m_selected && m_selectedBkColor)
        CRenderEngine::DrawColor(cr, m_rcItem, m_selectedBkColor);
    else
        CButtonUI::PaintBkColor(cr);
}

void COptionUI::PaintStatusImage(cairo_t* cr) {
    if (m_selected) {
        // The hot image is used only when it is set. With no selected image at all, the button's
        // own status images are drawn.
        const std::wstring& image = m_hot && !m_selectedHotImage.empty() ? m_selectedHotImage : m_selectedImage;
        if (!image.empty()) {
            DrawImage(cr, image);
            return;
        }
    }
    CButtonUI::PaintStatusImage(cr);
}

}  // namespace ui
