/*
 * Answers the "VerticalLayout" interface. SetPos stores its own rectangle first, then passes it to
 * the container's linear layout with the flag set to true.
 */
#include "platform/uikit/VerticalLayoutUI.h"

namespace ui {

std::wstring CVerticalLayoutUI::GetClass() const { return L"VerticalLayoutUI"; }

void* CVerticalLayoutUI::GetInterface(std::wstring_view name) {
    if (name == L"VerticalLayout") return this;
    return CContainerUI::GetInterface(name);
}

void CVerticalLayoutUI::SetPos(Rect rc, bool needInvalidate) {
    CControlUI::SetPos(rc, needInvalidate);
    LayoutLinear(rc, true);
}

}  // namespace ui
