// The all-gifts window's gift view: a tab option per gift class
// ("btn_prop_class_" + its index), the class with id 1 chosen, and in the tab
// layout "btn_gift_list" a page of picture buttons per class
// ("btn_send_prop_" + gift id), without names.
#pragma once

#include "controls/ItemView.h"

class CAppContext;

class CViewMorePropUI : public CItemViewUI {
public:
    // The class whose tab is chosen, wherever the catalogue lists it.
    static constexpr int kFirstShownClass = 1;

    explicit CViewMorePropUI(ui::CPaintManagerUI& manager);

    std::wstring GetClass() const override;
    void* GetInterface(std::wstring_view name) override;

    // The class-wide text from the prop catalogue of `context`.
    static void buildLayout(CAppContext& context);
    static const std::wstring& layoutText() { return s_layout; }

protected:
    const std::wstring& classText() const override { return s_layout; }

private:
    static inline std::wstring s_layout;
};
