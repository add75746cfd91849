/*
 * Adapts the user choice rows for private mics: a different row layout, names shown with their id,
 * and a mic-kind marker made visible.
 */
#include "controls/ViewPriItemUI.h"

#include "controls/UserCaption.h"
#include "model/UserObj.h"

CViewPriItemUI::CViewPriItemUI(ui::CPaintManagerUI& manager, CAppContext& context)
    : CViewMassItemUI(manager, context, L"WndViewPri.xml") {}

std::wstring CViewPriItemUI::GetClass() const { return L"ViewPriItemUI"; }

void* CViewPriItemUI::GetInterface(std::wstring_view name) {
    if (name == L"ViewPriItem") return this;
    return CViewMassItemUI::GetInterface(name);
}

std::wstring CViewPriItemUI::shownName(const CUserObj& user) const {
    return usercaption::nameWithId(user.getUserName(), user.getUserId());
}

void CViewPriItemUI::fillMore(ui::CControlUI* row, const CUserObj& user) {
    // Mic status 2 shows "items_video_type_0" and status 3 shows "items_video_type_1"; any other
    // status leaves the row's markers as they were.
    const wchar_t* kind = user.getMicStatus() == 2   ? L"items_video_type_0"
                          : user.getMicStatus() == 3 ? L"items_video_type_1"
                                                     : nullptr;
    if (ui::CControlUI* shown = kind ? child(row, kind) : nullptr) shown->SetVisible(true);
}
