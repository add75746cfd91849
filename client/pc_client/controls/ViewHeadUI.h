// The head picture picker's pages: one tab option per head group
// ("btn_head_class_" + group id) and, in the tab layout "btn_head_page", one
// page of head buttons per group ("btn_head_child_" + head id).
#pragma once

#include "controls/ItemView.h"

class CAppContext;

class CViewHeadUI : public CClassLayoutViewUI<CViewHeadUI> {
public:
    explicit CViewHeadUI(ui::CPaintManagerUI& manager);

    std::wstring GetClass() const override;
    void* GetInterface(std::wstring_view name) override;

    // The class-wide text from the head list of `context`.
    static void buildLayout(CAppContext& context);
};
