// Users on private mics, one row each (layout "WndViewPri.xml"): as the user
// choice rows, with "name(id)" and the private mic's kind shown.
#pragma once

#include "controls/ViewMassItemUI.h"

class CViewPriItemUI : public CViewMassItemUI {
public:
    CViewPriItemUI(ui::CPaintManagerUI& manager, CAppContext& context);

    std::wstring GetClass() const override;
    void* GetInterface(std::wstring_view name) override;

protected:
    std::wstring shownName(const CUserObj& user) const override;
    void fillMore(ui::CControlUI* row, const CUserObj& user) override;
};
