/*
 * Reports this layout's class and interface names, and on each SetPos stores the rectangle, then
 * lays the children out in a row.
 */
#include "platform/uikit/HorizontalLayoutUI.h"

namespace ui {

std::wstring CHorizontalLayoutUI::GetClass() const { return L"HorizontalLayoutUI"; }

void* CHorizontalLayoutUI::GetInterface(std::wstring_view name) {
    if (name == L"HorizontalLayout") return this;
    return CContainerUI::GetInterface(name);
}

void CHorizontalLayoutUI::SetPos(Rect rc, bool needInvalidate) {
    CControlUI::SetPos(rc, needInvalidate);
    LayoutLinear(rc, false);
}

}  // namespace ui
