/*
 * Gives the tab layout its own class name and answers the DUI_CTR_SLIDERTABLAYOUT interface with
 * itself, leaving every other name to the base.
 */
#include "client/pc_client/controls/SliderTabLayoutUI.h"

namespace ui {

std::wstring CSliderTabLayoutUI::GetClass() const { return L"SliderTabLayoutUI"; }

void* CSliderTabLayoutUI::GetInterface(std::wstring_view name) {
    if (name == L"DUI_CTR_SLIDERTABLAYOUT") return this;
    return CTabLayoutUI::GetInterface(name);
}

}  // namespace ui
