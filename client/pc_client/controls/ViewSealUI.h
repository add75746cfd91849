// The seal picker's pages: one tab option per seal class
// ("btn_seal_class_" + class id) and, in the tab layout "btn_seal_page", one
// page of seal options per class ("btn_seal_child_" + seal id) whose tool
// tips tell kind, name, price and duration.
#pragma once

#include "controls/ItemView.h"

class CAppContext;

class CViewSealUI : public CClassLayoutViewUI<CViewSealUI> {
public:
    explicit CViewSealUI(ui::CPaintManagerUI& manager);

    std::wstring GetClass() const override;
    void* GetInterface(std::wstring_view name) override;

    // The class-wide text from the seal catalogue of `context`.
    static void buildLayout(CAppContext& context);
};
